#pragma once

namespace Engine {
class Resources;
class TypeRegistry;
} // namespace Engine

namespace Vellox::Audio {

// Brings sound, music and vibration into the game before the first scene: registers the audio
// classes, sets up the mixer groups from "Audio/mixer", binds the platform bridges (desktop
// stand-ins where none is registered) and the configured sound and vibration event assets.
void InstallAudio(Engine::TypeRegistry& types, Engine::Resources& store);

// Only the class registrations (tools and tests that load audio assets without the game).
void RegisterAudioTypes(Engine::TypeRegistry& types);

// Creates the groups named in "Audio/mixer" with their volumes, and lets audio references name a
// group by its bare name ("output: Music").
void LoadMixer(Engine::Resources& store);

} // namespace Vellox::Audio
