/*
 * Holds the colours as compile-time constants that the artists and the contact sheet share, where
 * a name ending in Edge is a darker companion of the fill with the same name, used for rims and
 * outlines.
 */
#pragma once

#include "tools/uiskin/src/Raster.h"

// The style guide's colours, plus the shades the pictures need around them.
namespace uiskin::palette {

inline constexpr Rgba Cream = Rgba::Hex(0xFFF6E8);
inline constexpr Rgba White = Rgba::Hex(0xFFFFFF);
inline constexpr Rgba Coral = Rgba::Hex(0xFF8A65);
inline constexpr Rgba CoralEdge = Rgba::Hex(0xE96A48);
inline constexpr Rgba Mint = Rgba::Hex(0x7FD1AE);
inline constexpr Rgba MintEdge = Rgba::Hex(0x5BB48F);
inline constexpr Rgba Sunny = Rgba::Hex(0xFFD45C);
inline constexpr Rgba SunnyEdge = Rgba::Hex(0xE8B23A);
inline constexpr Rgba Sky = Rgba::Hex(0x8FCBF2);
inline constexpr Rgba Cocoa = Rgba::Hex(0x5A3E2B);
inline constexpr Rgba Muted = Rgba::Hex(0xA08876);
inline constexpr Rgba Grey = Rgba::Hex(0xC9BFB5);
inline constexpr Rgba GreyEdge = Rgba::Hex(0xAA9E93);
// Opaque here; the drawing code sets the strength with WithAlpha at each use.
inline constexpr Rgba Shadow = Rgba::Hex(0x3A2A20);
inline constexpr Rgba Skin = Rgba::Hex(0xFFE3C8);
inline constexpr Rgba SkinEdge = Rgba::Hex(0xD9A57E);
inline constexpr Rgba Blush = Rgba::Hex(0xFFB3A1);

}  // namespace uiskin::palette
