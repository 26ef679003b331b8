#pragma once

namespace Engine {

class TypeRegistry;
class Resources;

/// Registers "AudioSource" and "AudioListener" for templates.
void RegisterAudioTypes(TypeRegistry& types);
/// Teaches the store to decode ".wav" and ".ogg" into AudioClip.
void RegisterAudioLoaders(Resources& store);

} // namespace Engine
