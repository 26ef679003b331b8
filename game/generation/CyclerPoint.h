#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Vellox::Application::Entities {

// The listeners of one cycler step. They are added by code; block data stores none.
struct CyclerEvent {
    std::vector<std::function<void()>> listeners;

    bool HasListeners() const { return !listeners.empty(); }
    void Invoke() const
    {
        for (const auto& listener : listeners)
            if (listener) listener();
    }
    void Fields(Engine::FieldVisitor&) {}
};

// One step of a cycler: a tween to (or by) `vector` over `time` seconds.
struct CyclerPoint {
    bool isAdditive = false;
    glm::vec3 vector{0.0f};
    float time = 0.0f;
    std::int32_t ease = 0;
    CyclerEvent onComplete;

    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("isAdditive", isAdditive);
        v.Field("vector", vector);
        v.Field("time", time);
        v.Field("ease", ease);
        v.Field("onComplete", onComplete);
    }
};

} // namespace Vellox::Application::Entities
