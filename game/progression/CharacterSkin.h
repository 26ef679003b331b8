#pragma once
#include "game/core/DataChecks.h"
#include "game/progression/SimpleItem.h"

#include <glm/glm.hpp>

#include <string>

namespace Vellox::Application::Items {

// A racer's look: the prefix of its three body meshes and of its body material, the left eye's
// place, whether the body texture tiles with the stretch, and an optional win animation suffix.
class CharacterSkin : public SimpleItem {
public:
    std::string skinName;
    bool useTiling = false;
    std::string bodyMaterialName;
    glm::vec3 eyePosition{0.0f};
    std::string customWinAnimation;

    void Fields(Engine::FieldVisitor& v) override
    {
        SimpleItem::Fields(v);
        v.Field("skinName", skinName, Engine::FieldFlags::Required);
        v.Field("useTiling", useTiling);
        v.Field("bodyMaterialName", bodyMaterialName, Engine::FieldFlags::Required);
        v.Field("eyePosition", eyePosition);
        v.Field("customWinAnimation", customWinAnimation);
    }

    void Check(DataChecks& checks) const override
    {
        checks.Text("skinName", skinName, 1, 64);
        checks.Text("bodyMaterialName", bodyMaterialName, 1, 64);
        checks.Text("customWinAnimation", customWinAnimation, 0, 64);
        checks.Vector("eyePosition", &eyePosition.x, 3, -100.0f, 100.0f);
    }
};

} // namespace Vellox::Application::Items
