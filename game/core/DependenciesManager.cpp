/*
 * Keeps a static table of dependencies by name, shared by the whole program. Adding, finding and
 * testing all go through Initialize first, so no separate set-up call is needed.
 */
#include "game/core/DependenciesManager.h"

#include "game/core/Errors.h"

namespace Vellox::Managers {

DependenciesManager::Dependency::Dependency(std::string name, std::string description, std::string version,
                                            std::string minimumFrameworkVersion, Category category)
    : name(std::move(name)), description(std::move(description)), version(std::move(version)),
      minimumFrameworkVersion(std::move(minimumFrameworkVersion)), category(category)
{
}

// The flag makes the clear happen only once; without it every lookup would empty the table.
void DependenciesManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    dependencies.clear();
}

void DependenciesManager::AddDependency(std::unique_ptr<Dependency> dependency)
{
    Initialize();
    // The name is copied out before the pointer is moved into the map. The dependency must not be
    // null.
    const std::string name = dependency->GetName();
    // Tested explicitly because emplace would silently keep the old entry.
    if (dependencies.contains(name)) throw DuplicateKeyError(DuplicateKeyMessage(name));
    dependencies.emplace(name, std::move(dependency));
}

const DependenciesManager::Dependency& DependenciesManager::GetDependencyByName(std::string_view name)
{
    Initialize();
    const auto found = dependencies.find(name);
    if (found == dependencies.end()) throw KeyNotFoundError(MissingKeyMessage(std::string(name)));
    return *found->second;
}

bool DependenciesManager::IsDependencyIncluded(std::string_view name)
{
    Initialize();
    return dependencies.find(name) != dependencies.end();
}

// Meant to run once: a second call throws DuplicateKeyError at "kandoro", the first name added.
void DependenciesManager::RegisterPresentModules()
{
    using Category = Dependency::Category;
    AddDependency(
        std::make_unique<Dependency>("kandoro", "Mobile games publisher.", "19.12.10", "1.6.1", Category::Publisher));
    AddDependency(std::make_unique<Dependency>(
        "native-android", "Some code base for <b>Android</b> written with <b>Java</b> for native functions implementation.",
        "1.0", "1.6", Category::Native));
}

} // namespace Vellox::Managers
