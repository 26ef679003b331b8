#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

class Animator;
class Runtime;

/// Steps every enabled animator once per frame in the Animation phase, on scaled time.
class AnimationSystem {
public:
    static void Install(Runtime& runtime);
    static void Step(float seconds);
    static void Track(Animator& animator);
    static void Untrack(Animator& animator);
    static std::size_t Count() { return Animators().size(); }

private:
    static std::vector<Animator*>& Animators();
};

} // namespace Engine
