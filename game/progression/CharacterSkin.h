#pragma once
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
};

} // namespace Vellox::Application::Items
