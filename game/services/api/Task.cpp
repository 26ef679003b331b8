/*
 * Settles a shared result once and runs the continuations waiting on it; copies of a task share
 * one state, and later Complete or Fail calls are ignored.
 */
#include "game/services/api/Task.h"

namespace Vellox::Api {

Task::Task() : state_(std::make_shared<State>()) {}

void Task::Then(std::function<void(const Task&)> continuation) const
{
    if (!continuation) return;
    if (state_->completed)
        continuation(*this);
    else
        state_->continuations.push_back(std::move(continuation));
}

void Task::Complete(std::string text) const
{
    if (state_->completed) return;
    state_->text = std::move(text);
    Finish();
}

void Task::Fail(std::string error) const
{
    if (state_->completed) return;
    state_->faulted = true;
    state_->error = std::move(error);
    Finish();
}

void Task::Finish() const
{
    state_->completed = true;
    // Moved out first, so a continuation may call Then without disturbing this loop.
    auto continuations = std::move(state_->continuations);
    state_->continuations.clear();
    for (auto& c : continuations) c(*this);
}

} // namespace Vellox::Api
