#pragma once
#include "engine/ui/Graphic.h"

namespace Engine {

class Texture;

/// A texture drawn over the element's rectangle through a movable window of texture
/// coordinates (x, y, width, height), which lets it scroll a repeating texture.
class RawImage : public Graphic {
public:
    const Texture* GetTexture() const { return texture_; }
    void SetTexture(const Texture* texture)
    {
        texture_ = texture;
        SetVerticesDirty();
    }
    const glm::vec4& UvRect() const { return uvRect_; }
    void SetUvRect(const glm::vec4& uvRect)
    {
        uvRect_ = uvRect;
        SetVerticesDirty();
    }

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    void Fields(FieldVisitor& visitor) override;

private:
    const Texture* texture_ = nullptr;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine
