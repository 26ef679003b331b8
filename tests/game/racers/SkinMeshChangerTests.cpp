/*
 * Puts catalogue skins on the player's own racer and checks what SkinMeshChanger leaves on its
 * renderers: mesh and material names, eye positions, render queue, and whether the body material
 * is shared or copied. The fixture boots the game, takes the changer from the player and reaches
 * the skins through the items manager. Tests then call SetSkin with a skin, or SetCurrentSkin to
 * follow the group's selection, and read the renderers back. Skins are passed and compared by
 * address, so they have to stay in place while the changer points at them.
 */
#include "RacerDecorFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/SkinMeshChanger.h"

#include <set>
#include <string>

namespace {

using Vellox::Application::Entities::SkinMeshChanger;
using Vellox::Application::Items::CharacterSkin;
using Vellox::Application::Items::CharacterSkinsGroup;
using Vellox::Application::Managers::ItemsManager;

class SkinChanger : public RacerDecorFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it boots the game and finds the player whose changer is
        // read next.
        RacerDecorFixture::SetUp();
        changer = player->skinMeshChanger;
        ASSERT_NE(changer, nullptr);
        ASSERT_NE(changer->middleRenderer, nullptr);
        ASSERT_NE(changer->leftEye, nullptr);
    }
    CharacterSkinsGroup& Skins() { return ItemsManager::GetGroup<CharacterSkinsGroup>(); }
    SkinMeshChanger* changer = nullptr;
};

// The authored catalogue: every skin names generated meshes and an authored material.
TEST_F(SkinChanger, EverySkinOfTheCatalogueDressesARacer)
{
    auto& skins = Skins();
    EXPECT_GE(skins.items.size(), 12u);
    std::set<std::string> names;
    int customWins = 0;
    // The skin is bound by reference because currentSkin is compared with its address; a copy
    // would not match.
    for (const CharacterSkin& skin : skins.items) {
        // insert reports false for a name already in the set. Names have to be unique because the
        // mesh names are built from them.
        EXPECT_TRUE(names.insert(skin.skinName).second) << skin.skinName << " twice";
        if (!skin.customWinAnimation.empty()) ++customWins;
        ASSERT_NO_THROW(changer->SetSkin(&skin)) << skin.skinName;
        EXPECT_EQ(changer->currentSkin, &skin);
        EXPECT_EQ(changer->backRenderer->SharedMesh()->Name(), skin.skinName + "Back");
        EXPECT_EQ(changer->middleRenderer->SharedMesh()->Name(), skin.skinName + "Middle");
        EXPECT_EQ(changer->forwardRenderer->SharedMesh()->Name(), skin.skinName + "Forward");
        EXPECT_EQ(changer->middleRenderer->SharedMaterial()->Name(), skin.bodyMaterialName + changer->materialPostfix);
        EXPECT_EQ(changer->leftEye->GetTransform().LocalPosition(), skin.eyePosition);
        const glm::vec3 right = changer->rightEye->GetTransform().LocalPosition();
        // A skin stores one eye position, used as it is for the left eye and mirrored in x for the
        // right: (0.1, 0.2, 0.3) becomes (-0.1, 0.2, 0.3).
        EXPECT_EQ(right, glm::vec3(-skin.eyePosition.x, skin.eyePosition.y, skin.eyePosition.z));
    }
    EXPECT_GE(customWins, 2);
}

TEST_F(SkinChanger, TheCurrentSkinIsTheGroupsSelection)
{
    Skins().UnlockItem(3);
    Skins().SelectItem(3);
    // SetCurrentSkin takes no skin; it reads the group's selection, so the selection has to be
    // made beforehand.
    changer->SetCurrentSkin();
    EXPECT_EQ(changer->currentSkin, &Skins().items[3]);
}

// The dress room draws the racer over the interface; a skin change there keeps it over.
TEST_F(SkinChanger, ARacerAboveTheInterfaceStaysThereAfterASkinChange)
{
    EXPECT_EQ(changer->currentRenderQueue, 2000);
    changer->SetAboveUiRendering();
    // The casts bring the three body parts and both eyes to their common base type, so one loop
    // can check them.
    for (Engine::Renderer* r :
         {static_cast<Engine::Renderer*>(changer->backRenderer), static_cast<Engine::Renderer*>(changer->middleRenderer),
          static_cast<Engine::Renderer*>(changer->forwardRenderer), static_cast<Engine::Renderer*>(changer->leftEye),
          static_cast<Engine::Renderer*>(changer->rightEye)})
        EXPECT_EQ(r->GetMaterial()->RenderQueue(), 4101);
    // A new skin brings a new body material, so the raised queue has to be applied again to that
    // one.
    changer->SetSkin(&Skins().items[4]);
    EXPECT_EQ(changer->middleRenderer->GetMaterial()->RenderQueue(), 4101);
    // Above the interface the racer draws with its own copy, and Original leads back to the
    // authored material it was made from.
    EXPECT_EQ(changer->middleRenderer->GetMaterial()->Original()->Name(), Skins().items[4].bodyMaterialName);
    changer->SetUnderUiRendering();
    EXPECT_EQ(changer->middleRenderer->GetMaterial()->RenderQueue(), 2000);
    EXPECT_EQ(changer->leftEye->GetMaterial()->RenderQueue(), 2000);
}

TEST_F(SkinChanger, ASkinChangeUnderTheInterfaceSharesTheBodyMaterial)
{
    changer->SetSkin(&Skins().items[2]);
    // A null Original marks the authored material itself, so racers in the normal queue can share
    // it.
    EXPECT_EQ(changer->middleRenderer->SharedMaterial()->Original(), nullptr) << "no copy per racer";
}

TEST_F(SkinChanger, AMissingMeshFailsInTheLookupAndKeepsTheRestAsItWas)
{
    changer->SetSkin(&Skins().items[1]);
    CharacterSkin missing;
    missing.skinName = "NoSuchSkin";
    missing.bodyMaterialName = "NoSuchBody";
    // The lookup has to fail before anything is assigned; otherwise the racer would be left with
    // parts of two skins. The mesh and material of skin 1 are therefore still expected below.
    EXPECT_ANY_THROW(changer->SetSkin(&missing));
    EXPECT_EQ(changer->middleRenderer->SharedMesh()->Name(), Skins().items[1].skinName + "Middle");
    EXPECT_EQ(changer->middleRenderer->SharedMaterial()->Name(), Skins().items[1].bodyMaterialName);
}

} // namespace
