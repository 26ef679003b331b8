#pragma once
// Test helper: a headless runtime whose frames drive the tweening facility, and entities made in it.
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/TweensManager.h"

#include <gtest/gtest.h>

#include <string>

inline Engine::RuntimeOptions HeadlessOptions()
{
    Engine::RuntimeOptions options;
    options.headless = true;
    return options;
}

class Stage : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    Stage() { Vellox::Managers::TweensManager::Install(runtime); }

    // Runs whole frames covering `seconds` of real time.
    void Play(float seconds)
    {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.Step(frame);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) runtime.Step(frame);
    }

    // A live object carrying a T (on the interface layer when `ui`).
    template <class T> T& Make(const std::string& name, bool ui = false, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& object = runtime.GetScene().CreateObject(name, parent);
        if (ui) object.SetLayer(Engine::Layers::NameToLayer("UI"));
        return object.AddComponent<T>();
    }

    Engine::Runtime runtime{HeadlessOptions()};
};
