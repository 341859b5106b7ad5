/*
 * Names the colours as constants that the drawing code can share, so a changed value recolours
 * whatever uses that name. The groups follow use: bodies, markings, scenery, then boards and text.
 * Being constexpr, the values are worked out at compile time, and being inline, they are one
 * object each however many sources include them. The literals have six hex digits and carry no
 * separate alpha.
 */
#pragma once

#include "tools/levelgen/src/Raster.h"

// The game's colours, warm pastels, in one place. Every picture the tool draws takes its colours
// from here.
namespace levelgen::palette {

// Animal bodies.
inline constexpr Rgba Lemon = Rgba::Hex(0xFFE27A);
inline constexpr Rgba Apricot = Rgba::Hex(0xF9C68C);
inline constexpr Rgba Biscuit = Rgba::Hex(0xF6DAB2);
inline constexpr Rgba Blossom = Rgba::Hex(0xFFC3CD);
// One of several near-whites that differ by a few steps: Snow, Milk, Fleece, Cream, White and
// Paper. They are separate names, so changing one leaves the others alone.
inline constexpr Rgba Snow = Rgba::Hex(0xFBF6F0);
inline constexpr Rgba Lilac = Rgba::Hex(0xD9CDF1);
inline constexpr Rgba Cocoa = Rgba::Hex(0xC98F69);
inline constexpr Rgba Honey = Rgba::Hex(0xEDBA74);
inline constexpr Rgba Tangerine = Rgba::Hex(0xFFA664);
inline constexpr Rgba Mint = Rgba::Hex(0xAEE2A2);
inline constexpr Rgba Lagoon = Rgba::Hex(0x93D8CA);
inline constexpr Rgba Pebble = Rgba::Hex(0xC4C8D6);
inline constexpr Rgba Walnut = Rgba::Hex(0xC99A70);
inline constexpr Rgba Sky = Rgba::Hex(0xA9D3F3);
inline constexpr Rgba Butter = Rgba::Hex(0xFAD877);
inline constexpr Rgba Oat = Rgba::Hex(0xF5E6CB);
inline constexpr Rgba Sand = Rgba::Hex(0xF2D4AA);
inline constexpr Rgba Toffee = Rgba::Hex(0xC7986F);
inline constexpr Rgba Sage = Rgba::Hex(0xB2DB9E);
inline constexpr Rgba Lavender = Rgba::Hex(0xCBBBEA);
inline constexpr Rgba Coral = Rgba::Hex(0xFF9F8C);
inline constexpr Rgba Milk = Rgba::Hex(0xFFF8EA);
inline constexpr Rgba Rust = Rgba::Hex(0xF0A469);
inline constexpr Rgba Ash = Rgba::Hex(0xBFB9C8);
inline constexpr Rgba Mist = Rgba::Hex(0xB7CADD);
inline constexpr Rgba Hazel = Rgba::Hex(0xC69C7A);
inline constexpr Rgba Fleece = Rgba::Hex(0xFFFAF1);
inline constexpr Rgba Mauve = Rgba::Hex(0xD8CCDA);
inline constexpr Rgba Fawn = Rgba::Hex(0xEAB07C);
inline constexpr Rgba Dusk = Rgba::Hex(0x76839F);
inline constexpr Rgba Marigold = Rgba::Hex(0xFFB968);

// Markings and details.
inline constexpr Rgba Cream = Rgba::Hex(0xFFF5E4);
inline constexpr Rgba Caramel = Rgba::Hex(0xC98E5A);
inline constexpr Rgba Chocolate = Rgba::Hex(0x9C6648);
inline constexpr Rgba Charcoal = Rgba::Hex(0x51475A);
// The darkest colour here, yet not pure black; Shadow and Charcoal come next.
inline constexpr Rgba Ink = Rgba::Hex(0x3D2B30);
inline constexpr Rgba Blush = Rgba::Hex(0xFF93A6);
inline constexpr Rgba NosePink = Rgba::Hex(0xF28C9E);
inline constexpr Rgba EarPink = Rgba::Hex(0xFFB6C4);
inline constexpr Rgba Beak = Rgba::Hex(0xFFA94F);
// Slightly off pure white, which would be 0xFFFFFF, with the last pair of digits lowest.
inline constexpr Rgba White = Rgba::Hex(0xFFFDF8);
inline constexpr Rgba Moss = Rgba::Hex(0x7DC47B);
// A darker partner of Lagoon, lower in each pair of digits, as DeepSky is to Sky. If the base
// colour changes, the partner has to be changed by hand, since neither is computed from the other.
inline constexpr Rgba DeepLagoon = Rgba::Hex(0x5EBBA9);
inline constexpr Rgba DeepSky = Rgba::Hex(0x7FB3E2);
inline constexpr Rgba Amber = Rgba::Hex(0xD99A52);
inline constexpr Rgba Quill = Rgba::Hex(0xA57B5D);
inline constexpr Rgba Bark = Rgba::Hex(0x7E5A45);
inline constexpr Rgba Shell = Rgba::Hex(0x86C272);
// Darker than Shell in each pair of digits, so a line in it stands out on a Shell surface.
inline constexpr Rgba ShellLine = Rgba::Hex(0x5E9F57);
inline constexpr Rgba Plum = Rgba::Hex(0xA893D5);
inline constexpr Rgba Ember = Rgba::Hex(0xEF8270);
inline constexpr Rgba Smoke = Rgba::Hex(0x6F6579);
inline constexpr Rgba Slate = Rgba::Hex(0x93A9C2);
inline constexpr Rgba Tiger = Rgba::Hex(0x7C5038);

// Scenery: obstacles and board decorations.
inline constexpr Rgba Stone = Rgba::Hex(0xC9C4CF);
// The names ending in Dark in this group are lower than their base in each pair of digits: Stone
// drops from C9, C4, CF to 9E, 97, A8.
inline constexpr Rgba StoneDark = Rgba::Hex(0x9E97A8);
inline constexpr Rgba Leaf = Rgba::Hex(0x8DCB7A);
inline constexpr Rgba LeafDark = Rgba::Hex(0x62A85A);
inline constexpr Rgba Berry = Rgba::Hex(0xF27C8D);
inline constexpr Rgba CapRed = Rgba::Hex(0xF2766E);
inline constexpr Rgba Stem = Rgba::Hex(0xFBEBD3);
inline constexpr Rgba Wood = Rgba::Hex(0xD6A06E);
inline constexpr Rgba WoodDark = Rgba::Hex(0xA8744C);
// Wood is the one colour with both a darker and a lighter partner, which gives three steps of the
// same tone.
inline constexpr Rgba WoodLight = Rgba::Hex(0xF0C995);
inline constexpr Rgba Terracotta = Rgba::Hex(0xE98D62);
inline constexpr Rgba ShellPink = Rgba::Hex(0xFFC8C2);
inline constexpr Rgba SandCastle = Rgba::Hex(0xEFCB8E);
inline constexpr Rgba Flag = Rgba::Hex(0xFF8E8E);
inline constexpr Rgba StarOrange = Rgba::Hex(0xFFAF6B);
inline constexpr Rgba Ice = Rgba::Hex(0xBFE6FA);
// Deep plays the same part here as Dark does above: each pair of digits is lower than in Ice, and
// likewise for Crystal and CrystalDeep.
inline constexpr Rgba IceDeep = Rgba::Hex(0x8CCBEF);
inline constexpr Rgba Carrot = Rgba::Hex(0xFF9A4A);
inline constexpr Rgba Scarf = Rgba::Hex(0xF0697A);
inline constexpr Rgba Pine = Rgba::Hex(0x6FB58C);
inline constexpr Rgba PineDark = Rgba::Hex(0x4E9370);
inline constexpr Rgba Petal = Rgba::Hex(0xFFD45C);
// A brown for drawing, unrelated to the random seed of the level designer.
inline constexpr Rgba Seed = Rgba::Hex(0xA8704A);
inline constexpr Rgba Pumpkin = Rgba::Hex(0xFFA551);
inline constexpr Rgba PumpkinDark = Rgba::Hex(0xE5813A);
inline constexpr Rgba Hay = Rgba::Hex(0xF5D27A);
inline constexpr Rgba HayDark = Rgba::Hex(0xD9AE52);
inline constexpr Rgba Candy = Rgba::Hex(0xFF9CC2);
inline constexpr Rgba CandyMint = Rgba::Hex(0x9FE3D0);
inline constexpr Rgba Icing = Rgba::Hex(0xFFB3D1);
inline constexpr Rgba Dough = Rgba::Hex(0xF2C28A);
inline constexpr Rgba Cherry = Rgba::Hex(0xE8475F);
inline constexpr Rgba Lantern = Rgba::Hex(0xFF8A70);
inline constexpr Rgba Glow = Rgba::Hex(0xFFE9A3);
inline constexpr Rgba Crystal = Rgba::Hex(0xB9A4F2);
inline constexpr Rgba CrystalDeep = Rgba::Hex(0x8E79D9);
inline constexpr Rgba Moon = Rgba::Hex(0xF3EBC4);

// Boards, menus and text.
inline constexpr Rgba Paper = Rgba::Hex(0xFFF7EC);
// A dark tone with a warm tint instead of a neutral grey: its middle pair of digits is the lowest.
inline constexpr Rgba Shadow = Rgba::Hex(0x4A3340);
inline constexpr Rgba Gold = Rgba::Hex(0xFFD36E);

}  // namespace levelgen::palette
