#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SpriteGen {

inline const glm::vec4 kWhite(1.0f);

// Signed distance in pixels from a point (pixel centres at +0.5, y down) to a shape; negative inside.
using Shape = std::function<float(glm::vec2)>;
// Straight-alpha colour at a point.
using Paint = std::function<glm::vec4(glm::vec2)>;

Paint Solid(const glm::vec4& color);
Paint VerticalGradient(const glm::vec4& top, const glm::vec4& bottom, float y0, float y1);

// An RGBA drawing surface with anti-aliased shape filling; stores premultiplied colour internally.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over fill of a shape; coverage comes from the distance, so edges are smooth at any size.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, const glm::vec4& color) { Fill(shape, Solid(color)); }
    // A soft shadow of a shape, offset and blurred by `softness` pixels.
    void Shadow(const Shape& shape, glm::vec2 offset, float softness, const glm::vec4& color);

    // Straight-alpha RGBA8; fully transparent pixels take the colour of the nearest drawn pixels, so that
    // filtering at the edges never pulls in black.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_;
    int height_;
    std::vector<glm::vec4> pixels_; // premultiplied
};

// Distance functions. All in pixels.
namespace Sdf {
float Circle(glm::vec2 p, glm::vec2 c, float r);
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f);
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points, float rotation = 0.0f);
glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
} // namespace Sdf

} // namespace SpriteGen
