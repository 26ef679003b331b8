#pragma once
#include "engine/serialize/YamlNode.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::YamlCache {

/// A parsed tree in a compact form that reads back without the parser, keyed by the length and hash of the
/// text it was parsed from: the asset build writes one beside each YAML file, and start-up reads it in
/// place of the text's parse when the text is still the same.
std::string Encode(const YamlNode& root, std::string_view text);

/// The tree `cache` holds when it was made from exactly `text`; false (and `out` untouched) when it was made
/// from another text, or is damaged. The nodes name `file`, as the parse would.
bool Decode(std::string_view cache, std::string_view text, const std::string& file, YamlNode& out);

/// Where the cache of a YAML file lives: beside it, hidden, so listings of the folder never show it.
std::filesystem::path PathFor(const std::filesystem::path& file);

} // namespace Engine::YamlCache
