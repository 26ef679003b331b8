/*
 * Checks a static registry of dependencies, both the data it holds after registration and its
 * errors for repeated or unknown names, and pins the exact text of two exceptions. The registry
 * tests fill the registry themselves, so each has to start with an empty one.
 */
#include "game/core/DependenciesManager.h"
#include "game/core/Errors.h"
#include "game/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using Vellox::Managers::DependenciesManager;

TEST(Dependencies, PresentModulesAreIncludedAndNothingElse)
{
    DependenciesManager::RegisterPresentModules();
    EXPECT_TRUE(DependenciesManager::IsDependencyIncluded("native-android"));
    EXPECT_TRUE(DependenciesManager::IsDependencyIncluded("kandoro"));
    // An absent name is a plain false here, whereas GetDependencyByName throws for one, so callers
    // can test before they fetch.
    EXPECT_FALSE(DependenciesManager::IsDependencyIncluded("native-ios"));
    const auto& publisher = DependenciesManager::GetDependencyByName("kandoro");
    EXPECT_EQ(publisher.GetVersion(), "19.12.10");
    EXPECT_EQ(publisher.GetMinimumFrameworkVersion(), "1.6.1");
    EXPECT_EQ(publisher.GetCategory(), DependenciesManager::Dependency::Category::Publisher);
    EXPECT_EQ(DependenciesManager::GetDependencyByName("native-android").GetDescription(),
              "Some code base for <b>Android</b> written with <b>Java</b> for native functions implementation.");
}

TEST(Dependencies, DuplicateAndMissingNamesFail)
{
    DependenciesManager::RegisterPresentModules();
    // The first call has already added the names, so the second collides with its own entries.
    // Registration is therefore a step to run once per process.
    EXPECT_THROW(DependenciesManager::RegisterPresentModules(), Vellox::DuplicateKeyError);
    EXPECT_THROW(DependenciesManager::GetDependencyByName("missing"), Vellox::KeyNotFoundError);
}

TEST(Dependencies, NotSupportedMessagesListTheDependenciesLineByLine)
{
    EXPECT_STREQ(Vellox::Exceptions::NotSupportedNativeDependency().what(),
                 "This method is not supported.\nConsider to add one of the following dependencies:\n\n"
                 "@vellox-ios\n@vellox-android");
    EXPECT_STREQ(Vellox::Exceptions::NotSupportedPublisherDependency().what(),
                 "This method is not supported.\nConsider to add one of the following dependencies:\n\n"
                 "@vellox\n@plenko\n@kandoro");
}

} // namespace
