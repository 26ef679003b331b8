/*
 * Keeps shader values in a flat list searched linearly by id. Both setters go through one
 * find-or-add step, so an id has at most one entry, which is either a vector or a texture.
 */
#include "engine/render/MaterialProperties.h"

#include <algorithm>

namespace Engine {

// The reference is valid only until the next insertion, since push_back may move the entries.
MaterialProperties::Entry& MaterialProperties::Slot(int id)
{
    for (Entry& e : entries_)
        if (e.id == id) return e;
    return entries_.push_back({id, false, glm::vec4(0.0f), nullptr}), entries_.back();
}

void MaterialProperties::SetVector(int id, const glm::vec4& value)
{
    Entry& e = Slot(id);
    e.isTexture = false;
    e.value = value;
    e.texture = nullptr;
}

// The old vector stays in `value`, but GetVector refuses texture entries, so it is not returned.
void MaterialProperties::SetTexture(int id, const Texture* texture)
{
    Entry& e = Slot(id);
    e.isTexture = true;
    e.texture = texture;
}

const MaterialProperties::Entry* MaterialProperties::Find(int id) const
{
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

bool MaterialProperties::GetVector(int id, glm::vec4& out) const
{
    const Entry* e = Find(id);
    if (!e || e->isTexture) return false;
    out = e->value;
    return true;
}

// True with `out` set to nullptr means the texture is explicitly none.
bool MaterialProperties::GetTexture(int id, const Texture*& out) const
{
    const Entry* e = Find(id);
    if (!e || !e->isTexture) return false;
    out = e->texture;
    return true;
}

bool MaterialProperties::Remove(int id)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

} // namespace Engine
