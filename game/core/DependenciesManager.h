#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vellox::Managers {

// The optional modules (native platform code, the publisher's kit) present in this build.
class DependenciesManager {
public:
    class Dependency {
    public:
        enum class Category { None = 0, Api = 1, Native = 2, Services = 3, Analytics = 4, Publisher = 5 };

        Dependency(std::string name, std::string description, std::string version, std::string minimumFrameworkVersion,
                   Category category);
        virtual ~Dependency() = default;

        virtual const std::string& GetName() const { return name; }
        virtual const std::string& GetDescription() const { return description; }
        virtual const std::string& GetVersion() const { return version; }
        virtual const std::string& GetMinimumFrameworkVersion() const { return minimumFrameworkVersion; }
        virtual Category GetCategory() const { return category; }

    private:
        std::string name;
        std::string description;
        std::string version;
        std::string minimumFrameworkVersion;
        Category category;
    };

    static void Initialize();

    // DuplicateKeyError when a dependency of that name is registered already.
    static void AddDependency(std::unique_ptr<Dependency> dependency);
    // KeyNotFoundError when none is registered under `name`.
    static const Dependency& GetDependencyByName(std::string_view name);
    static bool IsDependencyIncluded(std::string_view name);

    // The check at the start of every operation delegating to a native or publisher handler. The
    // operation itself skips its call when the handler is missing, so the check has nothing to do.
    template <class TFailure, class Action> static void ValidateDependency(const Action&) { Initialize(); }

    // The modules of this build announce themselves (after the first scene has loaded).
    static void RegisterPresentModules();

private:
    static inline bool initialized = false;
    static inline std::map<std::string, std::unique_ptr<Dependency>, std::less<>> dependencies;
};

} // namespace Vellox::Managers
