#pragma once

namespace Engine {
class FieldVisitor;
class Sprite;
} // namespace Engine

namespace Vellox::Entities {

// The sprites a button shows on each gesture; any may be empty.
struct ButtonSprites {
    const Engine::Sprite* onPointerEnter = nullptr;
    const Engine::Sprite* onPointerExit = nullptr;
    const Engine::Sprite* onPointerDown = nullptr;
    const Engine::Sprite* onPointerUp = nullptr;
    const Engine::Sprite* onPointerClick = nullptr;
    const Engine::Sprite* onSelect = nullptr;
    const Engine::Sprite* onDisabled = nullptr;
    const Engine::Sprite* onEnabled = nullptr;

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Vellox::Entities
