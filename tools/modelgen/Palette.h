/*
 * Defines the named RGBA colours the mesh code paints with, and a linear blend between two of
 * them.
 */
#pragma once

#include "MeshBuilder.h"

// The game's shared colours: bright, friendly, saturated but not neon.
namespace ModelGen::Palette {

// White and Black stop short of the extremes, so code that needs a full 1.0 in each channel passes
// glm::vec4(1.0f) instead.
inline const glm::vec4 White = Rgb(0xF7F7F2);
inline const glm::vec4 Black = Rgb(0x26262B);
inline const glm::vec4 Grey = Rgb(0x8C93A0);
inline const glm::vec4 DarkGrey = Rgb(0x4A505C);
inline const glm::vec4 Red = Rgb(0xF2453D);
inline const glm::vec4 DarkRed = Rgb(0xB52A26);
inline const glm::vec4 Orange = Rgb(0xFF8A1F);
inline const glm::vec4 Yellow = Rgb(0xFFD23F);
inline const glm::vec4 Gold = Rgb(0xF7C23B);
inline const glm::vec4 DarkGold = Rgb(0xD1901C);
inline const glm::vec4 Green = Rgb(0x4CC35A);
inline const glm::vec4 DarkGreen = Rgb(0x2E8B45);
inline const glm::vec4 Leaf = Rgb(0x6BD46A);
inline const glm::vec4 Blue = Rgb(0x3DA5F4);
inline const glm::vec4 DarkBlue = Rgb(0x2A6FC9);
inline const glm::vec4 Purple = Rgb(0x9B6CF0);
inline const glm::vec4 Pink = Rgb(0xFF6FA8);
inline const glm::vec4 Cream = Rgb(0xFFF1D6);
inline const glm::vec4 Brown = Rgb(0x8A5A3C);
inline const glm::vec4 DarkBrown = Rgb(0x5E3B26);
inline const glm::vec4 Cheek = Rgb(0xFF9AAE);
inline const glm::vec4 Mouth = Rgb(0x3B2230);

// Blends alpha too and does not clamp t: 0 gives a, 1 gives b, and a channel of 0.6 mixed towards
// 1 at 0.25 becomes 0.7.
inline glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

} // namespace ModelGen::Palette
