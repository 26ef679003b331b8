#pragma once
#include "game/racers/Character.h"

namespace Vellox::Application::Entities {

// A racer that only shows a skin: it stands on the podium, never races and never enters the standings.
class PreviewCharacter : public Character {
public:
    static constexpr float poseFadeTime = 0.3f;

    // Strikes a win pose at once; the shared pose follows when the shared finish moves end.
    class Finished : public Character::Finished {
    public:
        void OnEnter(StateMachines::State* previousState) override;
    };

    PreviewCharacter();

    bool IsNeedAddToManager() override { return false; }
    // A preview racer never stretches: the texture never tiles.
    void UpdateTiling() override;
    void Subscribe() override;
    void Unsubscribe() override;
    // The player declined the new skin: the preview racer is sad.
    void OnSkinRejected();

private:
    bool subscribed_ = false;
};

} // namespace Vellox::Application::Entities
