#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A named output group with its own volume; groups may nest (volumes multiply).
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}
    const std::string& Name() const { return name_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume < 0 ? 0 : volume; }
    /// Own volume times every ancestor's.
    float EffectiveVolume() const { return parent_ ? volume_ * parent_->EffectiveVolume() : volume_; }

private:
    std::string name_;
    AudioMixerGroup* parent_;
    float volume_ = 1.0f;
};

/// The groups of the game, created by name ("Master" always exists and is every group's root).
class AudioMixer {
public:
    static AudioMixerGroup& Master();
    /// The group of that name, made under `parent` (Master when null) the first time.
    static AudioMixerGroup& Group(std::string_view name, AudioMixerGroup* parent = nullptr);
    static AudioMixerGroup* Find(std::string_view name);
    static void Reset();

private:
    static std::vector<std::unique_ptr<AudioMixerGroup>>& Groups();
};

} // namespace Engine
