/*
 * Checks that a catalogue finds assets by the name they report rather than by file name, and that
 * an unknown or repeated name raises an error with an exact message. A test writes small text
 * files, opens the store with the loader registered, and then loads a folder through the
 * catalogue.
 */
#include "game/core/Catalogue.h"
#include "game/core/Errors.h"
#include "TempAssets.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A named asset read from a one-line text file: its text is its name.
struct Named {
    std::string name;
    const std::string& Name() const { return name; }
};

class CatalogueTest : public TempAssets {
protected:
    Engine::Resources& Store()
    {
        auto& store = Open();
        // The loader is tied to the extension and has to be registered before a catalogue loads,
        // or the files could not become Named objects.
        store.RegisterLoader<Named>(".named", [](Engine::Resources& s, const std::string& path, const std::string& ext) {
            return std::make_unique<Named>(Named{s.ReadText(path, ext)});
        });
        return store;
    }
};

TEST_F(CatalogueTest, FindsAssetsByName)
{
    Write("Materials/a.named", "road");
    Write("Materials/b.named", "grass");
    Store();
    Vellox::Managers::Catalogue<Named> catalogue;
    catalogue.Load("Materials", "Material");
    ASSERT_EQ(catalogue.items.size(), 2u);
    EXPECT_EQ(catalogue.Get("grass", "Material").name, "grass");
    try {
        catalogue.Get("sand", "Material");
        FAIL();
    } catch (const Vellox::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Material with name <b>sand</b> did not found");
    }
}

TEST_F(CatalogueTest, ASecondAssetOfTheSameNameFails)
{
    Write("Sprites/a.named", "coin");
    // File names and folders differ, so the clash comes from the equal text, and Load has to
    // descend into sub to meet it.
    Write("Sprites/sub/b.named", "coin");
    Store();
    Vellox::Managers::Catalogue<Named> catalogue;
    try {
        catalogue.Load("Sprites", "Sprite");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Sprite with name <b>coin</b> already added to the dictionary");
    }
}

} // namespace
