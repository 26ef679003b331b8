/*
 * Lets the player switch sound, music and vibration on and off. Each showing copies the three
 * feature states into the toggles, and a click on a toggle writes its new position back to its
 * feature. The sense is inverted both ways: an on toggle means a Disabled feature.
 */
#include "game/interface/SettingsPopup.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/Vibration.h"
#include "game/core/ApplicationEvents.h"
#include "game/interface/ToggleButton.h"

namespace Vellox::Application::Popups {

void SettingsPopup::Fields(Engine::FieldVisitor& visitor)
{
    Popup::Fields(visitor);
    visitor.Field("soundToggle", soundToggle);
    visitor.Field("musicToggle", musicToggle);
    visitor.Field("hapticToggle", hapticToggle);
}

void SettingsPopup::OnStartShowing()
{
    Popup::OnStartShowing();
    // Init only places the switch and runs no callbacks, so showing the popup changes no feature.
    // With sound Disabled the toggle starts on.
    if (soundToggle) soundToggle->Init(Vellox::Sound::state == Vellox::Sound::State::Disabled);
    if (musicToggle) musicToggle->Init(Vellox::Music::state == Vellox::Music::State::Disabled);
    if (hapticToggle) hapticToggle->Init(Vellox::Vibration::state == Vellox::Vibration::State::Disabled);
}

void SettingsPopup::OnCloseButtonClicked()
{
    Events::CloseSettingsButtonClicked.Call();
    Hide();
}

void SettingsPopup::OnSoundToggleClicked()
{
    if (!soundToggle) return;
    // Expects the toggle to have flipped already, as ToggleButton::OnClick does before it runs its
    // callbacks.
    Vellox::Sound::ChangeState(soundToggle->IsOn() ? Vellox::Sound::State::Disabled : Vellox::Sound::State::Enabled);
}

void SettingsPopup::OnMusicToggleClicked()
{
    if (!musicToggle) return;
    Vellox::Music::ChangeState(musicToggle->IsOn() ? Vellox::Music::State::Disabled : Vellox::Music::State::Enabled);
}

void SettingsPopup::OnHapticToggleClicked()
{
    if (!hapticToggle) return;
    Vellox::Vibration::ChangeState(hapticToggle->IsOn() ? Vellox::Vibration::State::Disabled
                                                        : Vellox::Vibration::State::Enabled);
}

} // namespace Vellox::Application::Popups
