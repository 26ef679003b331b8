#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vellox::Api {

// The answer of a remote request, completed on the main thread: its text, or the error it failed with.
class Task {
public:
    Task();

    bool IsCompleted() const { return state_->completed; }
    bool IsFaulted() const { return state_->completed && state_->faulted; }
    const std::string& Result() const { return state_->text; }
    const std::string& Error() const { return state_->error; }
    // Runs `continuation` once the task has completed (at once when it has).
    void Then(std::function<void(const Task&)> continuation) const;

    void Complete(std::string text) const;
    void Fail(std::string error) const;

private:
    struct State {
        bool completed = false;
        bool faulted = false;
        std::string text;
        std::string error;
        std::vector<std::function<void(const Task&)>> continuations;
    };
    void Finish() const;

    std::shared_ptr<State> state_;
};

} // namespace Vellox::Api
