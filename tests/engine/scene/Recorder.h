/*
 * Provides a component that turns hook calls into text, so a test can compare the order of calls
 * across several components as one list of strings.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace EngineTest {

// Appends "<tag>.<Hook>" to a shared log for every hook the scene calls.
class Recorder : public Engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void Start() override { Add("Start"); }
    void Update() override
    {
        // Logged ahead of the callback, so the entry is there even if onUpdate throws, and comes
        // before anything the callback logs.
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDestroyed() override { Add("OnDestroyed"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Add(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Add("Quit"); }

    std::function<void()> onUpdate;

private:
    void Add(const char* hook) { log_.push_back(tag_ + "." + hook); }
    // A reference, not a copy: the vector must outlive the component.
    std::vector<std::string>& log_;
    std::string tag_;
};

} // namespace EngineTest
