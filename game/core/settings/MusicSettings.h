/*
 * Holds the one audio reference for the game's music and exposes it to field visitors under the
 * key "music".
 */
#pragma once
#include "engine/serialize/DataAsset.h"
#include "game/core/Reference.h"

namespace Vellox::Application::Settings {

// The game's music ("settings.music").
class Music : public Engine::DataAsset {
public:
    Audio::Reference music;

    void Fields(Engine::FieldVisitor& v) override { v.Field("music", music); }
};

} // namespace Vellox::Application::Settings
