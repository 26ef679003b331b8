#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Resources;

/// Which object layers collide with which (symmetric). Colliders of layers that do not collide
/// never pair: no contact or trigger events between them. Queries ignore it (they take a mask).
class CollisionMatrix {
public:
    /// Every layer collides with every layer.
    CollisionMatrix();
    /// No layer collides with any.
    static CollisionMatrix None();

    /// Reads the `collisions:` map of a layers file: each key is a layer name, its value the list
    /// of layer names it collides with. A pair collides when either layer lists the other.
    /// Names are those of the file's own `layers:` map (number → name) when it has one, else the
    /// engine's layer names. Errors (std::runtime_error) name `sourceName`, the key and the line.
    static CollisionMatrix FromYaml(std::string_view text, const std::string& sourceName);
    /// FromYaml on a file's contents; a file that cannot be read is an error naming it.
    static CollisionMatrix LoadFile(const std::string& path);
    /// FromYaml on a YAML resource of the store (by default assets/Settings/layers.yaml).
    static CollisionMatrix Load(Resources& store, std::string_view path = "Settings/layers");

    bool Collides(int layerA, int layerB) const;
    /// Sets both directions. Layers outside 0..31 are an error (std::out_of_range).
    void SetCollides(int layerA, int layerB, bool collides);
    /// By layer name (Engine::Layers); an unknown name is an error (std::invalid_argument).
    void SetCollides(std::string_view layerA, std::string_view layerB, bool collides);
    /// Bit mask of the layers `layer` collides with.
    std::uint32_t Mask(int layer) const;

    bool operator==(const CollisionMatrix&) const = default;

private:
    std::array<std::uint32_t, 32> rows_;
};

} // namespace Engine
