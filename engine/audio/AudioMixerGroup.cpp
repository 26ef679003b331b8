/*
 * Keeps one shared list of volume groups, created by name on first use, with Master always at the
 * front as the default parent.
 */
#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

std::vector<std::unique_ptr<AudioMixerGroup>>& AudioMixer::Groups()
{
    // unique_ptr keeps each group's address fixed while the vector grows.
    static std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    if (groups.empty()) groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
    return groups;
}

AudioMixerGroup& AudioMixer::Master() { return *Groups().front(); }

AudioMixerGroup* AudioMixer::Find(std::string_view name)
{
    for (auto& g : Groups())
        if (g->Name() == name) return g.get();
    return nullptr;
}

AudioMixerGroup& AudioMixer::Group(std::string_view name, AudioMixerGroup* parent)
{
    // An existing group is returned as it is; parent matters only on creation.
    if (AudioMixerGroup* found = Find(name)) return *found;
    Groups().push_back(std::make_unique<AudioMixerGroup>(std::string(name), parent ? parent : &Master()));
    return *Groups().back();
}

// Groups stay allocated (sources may point at them); only their volumes go back to 1.
void AudioMixer::Reset()
{
    for (auto& g : Groups()) g->SetVolume(1.0f);
}

} // namespace Engine
