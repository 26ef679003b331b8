#pragma once
#include <glm/glm.hpp>

#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;

/// Named shader values (colours, vectors, floats, textures) by property id. Shared storage of materials and
/// property blocks; setting a property that exists already allocates nothing.
class MaterialProperties {
public:
    struct Entry {
        int id;
        bool isTexture;
        glm::vec4 value;        // colours and vectors; a float is stored in x
        const Texture* texture; // textures (may be nullptr: explicitly none)
    };

    void SetVector(int id, const glm::vec4& value);
    void SetFloat(int id, float value) { SetVector(id, glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
    void SetTexture(int id, const Texture* texture);

    const Entry* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    /// False (and `out` untouched) when the property is absent or is a texture.
    bool GetVector(int id, glm::vec4& out) const;
    bool GetTexture(int id, const Texture*& out) const;
    bool Remove(int id);

    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::span<const Entry> Entries() const { return entries_; }
    /// Copies the values, reusing this storage.
    void CopyFrom(const MaterialProperties& other) { entries_ = other.entries_; }

private:
    Entry& Slot(int id);
    std::vector<Entry> entries_;
};

} // namespace Engine
