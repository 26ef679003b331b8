#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 object layers by number and name. The defaults name Default (0), UI (5),
/// Obstacle (8), Interactable (9) and Character (10); assets/Settings/layers.yaml may rename them.
class Layers {
public:
    static constexpr int kCount = 32;
    /// The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Bit mask of the named layers; unknown names are an error (std::invalid_argument).
    static unsigned Mask(std::initializer_list<std::string_view> names);
    static void ResetToDefaults();

private:
    static std::array<std::string, kCount>& Names();
};

} // namespace Engine
