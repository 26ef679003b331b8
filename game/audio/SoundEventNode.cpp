/*
 * Answers a bus event by playing one randomly drawn reference.
 */
#include "game/audio/SoundEventNode.h"

#include "engine/time/Random.h"
#include "game/audio/SoundSwitch.h"

namespace Vellox::Settings {

void SoundEventNode::OnEvent()
{
    if (references.empty()) return;
    // With three references the index must be 0, 1 or 2, so this relies on Range excluding its
    // upper bound.
    const int index = Engine::Random::Range(0, static_cast<int>(references.size()));
    Vellox::Sound::Play(references[static_cast<std::size_t>(index)], false);
}

} // namespace Vellox::Settings
