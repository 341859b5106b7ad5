/*
 * Builds the fixed list of animals, from one-cell to five-cell pieces, out of values written here
 * in the code. Make fills in names, piece rows, tail side and colours; the add lambda in All then
 * sets the five style choices and stores the record, and some entries change a flag or the foot
 * colour through the reference it returns. Nothing is kept between calls: All builds a new list
 * each time, and Find builds one as well to take a single entry out of it. The list order is
 * simply the order of the add calls.
 */
#include "tools/levelgen/src/AnimalCatalog.h"

#include "tools/levelgen/src/Palette.h"

namespace levelgen {
namespace {

namespace p = palette;

// Fills only the part of a design that has no default worth keeping. What is not set here stays as
// AnimalDesign declares it, so an entry has a belly, no face disc and clear feet unless All
// changes that later.
AnimalDesign Make(std::string name, std::string displayName, std::vector<std::string> rows,
                  Side tailSide, Rgba body, Rgba accent, Rgba belly) {
    AnimalDesign entry;
    entry.name = std::move(name);
    entry.displayName = std::move(displayName);
    entry.rows = std::move(rows);
    entry.tailSide = tailSide;
    entry.body = body;
    entry.accent = accent;
    entry.belly = belly;
    return entry;
}

}  // namespace

std::vector<AnimalDesign> AnimalCatalog::All() {
    std::vector<AnimalDesign> all;
    // Takes the entry by value, completes it and moves it into the list, then returns the stored
    // element, so that a trailing `.feet = ...` changes the list and not a copy. The reference
    // holds only until the next add: push_back may move the elements elsewhere.
    auto add = [&all](AnimalDesign entry, EarStyle ears, TailStyle tail, PatternStyle pattern,
                      MuzzleStyle muzzle, EyeStyle eyes) -> AnimalDesign& {
        entry.ears = ears;
        entry.tail = tail;
        entry.pattern = pattern;
        entry.muzzle = muzzle;
        entry.eyes = eyes;
        all.push_back(std::move(entry));
        return all.back();
    };
    using E = EarStyle;
    using T = TailStyle;
    using P = PatternStyle;
    using M = MuzzleStyle;
    using Y = EyeStyle;

    // One cell.
    add(Make("Chick", "小鸡", {"F"}, Side::Right, p::Lemon, p::Beak, p::Cream), E::Crest,
        T::Feather, P::Wing, M::Beak, Y::Dot)
        .feet = p::Beak;
    add(Make("Hamster", "仓鼠", {"F"}, Side::Left, p::Apricot, p::Caramel, p::Cream), E::Round,
        T::None, P::None, M::Mouse, Y::Dot);
    // Two cells.
    add(Make("Puppy", "小狗", {"FT"}, Side::Right, p::Biscuit, p::Caramel, p::Cream), E::Floppy,
        T::Thin, P::Patches, M::Dog, Y::Dot);
    add(Make("Piglet", "小猪", {"FT"}, Side::Right, p::Blossom, p::NosePink, p::Cream), E::Pointy,
        T::Curly, P::None, M::Pig, Y::Dot)
        .hasBelly = false;
    // Three cells.
    add(Make("Bunny", "小兔", {"F", "#", "T"}, Side::Right, p::Snow, p::EarPink, p::Blossom),
        E::Long, T::Bob, P::None, M::Bunny, Y::Dot);
    add(Make("Kitty", "小猫", {"F.", "#T"}, Side::Right, p::Lilac, p::Plum, p::Cream), E::Pointy,
        T::Thin, P::Stripes, M::Cat, Y::Dot);
    // Four cells.
    add(Make("Doxie", "腊肠狗", {"F##T"}, Side::Right, p::Cocoa, p::Chocolate, p::Sand), E::Floppy,
        T::Thin, P::None, M::Dog, Y::Dot);
    {
        // Two fields change here, so the reference gets a name. The block ends its life before the
        // next add can make it dangle.
        AnimalDesign& panda =
            add(Make("Panda", "熊猫", {"F#", "#T"}, Side::Right, p::Snow, p::Charcoal, p::White),
                E::Round, T::Bob, P::Socks, M::Bear, Y::Patch);
        panda.hasBelly = false;
        panda.feet = p::Charcoal;
    }
    // The same two-by-two square as the Panda, told apart by its markers: the face is at the upper
    // right and the tail at the lower left, where the Panda has upper left and lower right.
    add(Make("Bear", "小熊", {"#F", "T#"}, Side::Left, p::Honey, p::Caramel, p::Cream), E::Round,
        T::Bob, P::None, M::Bear, Y::Dot);
    add(Make("Fox", "狐狸", {"F.", "##", "T."}, Side::Left, p::Tangerine, p::White, p::Cream),
        E::Pointy, T::Fluffy, P::None, M::Cat, Y::Dot)
        .faceDisc = true;
    add(Make("Frog", "青蛙", {".F#", "##."}, Side::Right, p::Mint, p::Moss, p::Cream), E::EyeBumps,
        T::None, P::Spots, M::Smile, Y::Big);
    add(Make("Gecko", "壁虎", {"F#.", ".#T"}, Side::Right, p::Lagoon, p::DeepLagoon, p::Cream),
        E::None, T::Taper, P::Dots, M::Smile, Y::Big)
        .hasBelly = false;
    add(Make("Koala", "考拉", {"F.", "#.", "#T"}, Side::Right, p::Pebble, p::White, p::White),
        E::Fluffy, T::None, P::None, M::Bear, Y::Dot);
    // The mirror image of the Koala's piece. Turning cannot make one into the other, so both hands
    // of such a shape need an entry of their own; Giraffe and Llama, or Seal and Otter, pair up
    // the same way.
    add(Make("Monkey", "小猴", {".F", ".#", "T#"}, Side::Left, p::Walnut, p::Cream, p::Cream),
        E::Round, T::Thin, P::None, M::Monkey, Y::Dot)
        .faceDisc = true;
    // Five cells.
    add(Make("Snake", "小蛇", {"F###T"}, Side::Right, p::Sky, p::DeepSky, p::White), E::None,
        T::Taper, P::Spots, M::Smile, Y::Dot)
        .hasBelly = false;
    add(Make("Giraffe", "长颈鹿", {"F.", "#.", "#.", "#T"}, Side::Right, p::Butter, p::Amber,
             p::Cream),
        E::Nub, T::Tassel, P::Patches, M::Dog, Y::Dot)
        .hasBelly = false;
    add(Make("Llama", "羊驼", {".F", ".#", ".#", "T#"}, Side::Left, p::Oat, p::Caramel, p::Cream),
        E::Long, T::Bob, P::Wool, M::Lamb, Y::Dot)
        .hasBelly = false;
    add(Make("Hedgehog", "刺猬", {"F#", "##", "#."}, Side::Left, p::Sand, p::Quill, p::Cream),
        E::Small, T::None, P::Quills, M::Dog, Y::Dot)
        .hasBelly = false;
    add(Make("Beaver", "河狸", {"#F", "##", ".T"}, Side::Down, p::Toffee, p::Bark, p::Sand),
        E::Small, T::Paddle, P::None, M::Beaver, Y::Dot);
    add(Make("Turtle", "乌龟", {".F.", "###", ".T."}, Side::Down, p::Sage, p::Shell, p::Cream),
        E::None, T::Stub, P::Shell, M::Smile, Y::Dot)
        .hasBelly = false;
    add(Make("Owl", "猫头鹰", {"#F#", ".#.", ".T."}, Side::Down, p::Lavender, p::Plum, p::Cream),
        E::Tuft, T::Feather, P::Chevrons, M::Beak, Y::Ring);
    add(Make("Crab", "螃蟹", {"#.#", "#F#"}, Side::Down, p::Coral, p::Ember, p::Cream), E::Stalk,
        T::None, P::Claws, M::Smile, Y::Dot)
        .hasBelly = false;
    add(Make("Duck", "鸭子", {"F..", "#..", "##T"}, Side::Right, p::Milk, p::Beak, p::White),
        E::None, T::Feather, P::Wing, M::Bill, Y::Dot)
        .feet = p::Beak;
    add(Make("Squirrel", "松鼠", {".#F", "T#.", ".#."}, Side::Left, p::Rust, p::Cream, p::Cream),
        E::Tuft, T::Fluffy, P::None, M::Cat, Y::Dot);
    add(Make("Raccoon", "浣熊", {"F#.", ".#T", ".#."}, Side::Right, p::Ash, p::Smoke, p::Cream),
        E::Pointy, T::Ringed, P::None, M::Dog, Y::Mask);
    add(Make("Seal", "海豹", {"F#..", ".##T"}, Side::Right, p::Mist, p::Slate, p::White), E::None,
        T::Flipper, P::Spots, M::Seal, Y::Big);
    add(Make("Otter", "水獭", {"..#F", "T##."}, Side::Left, p::Hazel, p::Bark, p::Sand), E::Small,
        T::Taper, P::None, M::Seal, Y::Dot);
    add(Make("Lamb", "小羊", {".F..", "###T"}, Side::Right, p::Fleece, p::Caramel, p::Cream),
        E::Curl, T::Bob, P::Wool, M::Lamb, Y::Dot)
        .hasBelly = false;
    add(Make("Mouse", "老鼠", {"..F.", "T###"}, Side::Left, p::Mauve, p::EarPink, p::Cream), E::Big,
        T::Thin, P::None, M::Mouse, Y::Dot);
    add(Make("Deer", "小鹿", {"F#.", ".#.", ".#T"}, Side::Right, p::Fawn, p::White, p::Cream),
        E::Antler, T::Bob, P::Dots, M::Dog, Y::Dot);
    {
        AnimalDesign& penguin = add(
            Make("Penguin", "企鹅", {".#F", ".#.", "##."}, Side::Left, p::Dusk, p::Beak, p::White),
            E::None, T::None, P::None, M::Beak, Y::Dot);
        penguin.faceDisc = true;
        penguin.feet = p::Beak;
    }
    add(Make("Tiger", "老虎", {"F..", "##.", ".#T"}, Side::Right, p::Marigold, p::Tiger, p::Cream),
        E::Round, T::Ringed, P::Stripes, M::Cat, Y::Dot);
    return all;
}

// Matches the English name exactly, including case: "Fox" is found, "fox" is not. A name that is
// not in the list gives nullopt, so callers must check before using the result.
std::optional<AnimalDesign> AnimalCatalog::Find(std::string_view name) {
    for (AnimalDesign& entry : All()) {
        if (entry.name == name) {
            // Moving out is fine because the list belongs to this call alone and is thrown away on
            // return. The loop variable is a non-const reference for this reason; a const one
            // would turn the move into a copy.
            return std::move(entry);
        }
    }
    return std::nullopt;
}

}  // namespace levelgen
