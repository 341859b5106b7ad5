#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/src/Raster.h"

namespace levelgen {

enum class Side { Left, Right, Up, Down };

enum class EarStyle {
    None,
    Round,
    Big,
    Fluffy,
    Pointy,
    Long,
    Floppy,
    Small,
    Tuft,
    Crest,
    Nub,
    Antler,
    Curl,
    Stalk,
    EyeBumps
};
enum class TailStyle {
    None,
    Thin,
    Fluffy,
    Bob,
    Curly,
    Feather,
    Ringed,
    Paddle,
    Flipper,
    Taper,
    Tassel,
    Stub
};
enum class PatternStyle {
    None,
    Spots,
    Stripes,
    Patches,
    Shell,
    Quills,
    Wool,
    Dots,
    Wing,
    Chevrons,
    Claws,
    Socks
};
enum class MuzzleStyle {
    Dog,
    Cat,
    Bunny,
    Pig,
    Beak,
    Bill,
    Smile,
    Bear,
    Mouse,
    Monkey,
    Seal,
    Beaver,
    Lamb
};
enum class EyeStyle { Dot, Big, Patch, Mask, Ring };

// How one animal looks and which piece it is.
struct AnimalDesign {
    std::string name;         // English identifier: resource paths and piece names
    std::string displayName;  // Chinese name shown to the player
    // The piece, top row first: 'F' the face (the pivot cell), 'T' the cell the tail grows from,
    // '#' another cell, '.' no cell.
    std::vector<std::string> rows;
    Side tailSide = Side::Right;
    Rgba body;
    Rgba accent;  // markings, ears and tail details
    Rgba belly;
    EarStyle ears = EarStyle::None;
    TailStyle tail = TailStyle::None;
    PatternStyle pattern = PatternStyle::None;
    MuzzleStyle muzzle = MuzzleStyle::Dog;
    EyeStyle eyes = EyeStyle::Dot;
    bool hasBelly = true;
    bool faceDisc = false;     // a lighter round face
    Rgba feet = {0, 0, 0, 0};  // clear: a darker body colour
};

}  // namespace levelgen
