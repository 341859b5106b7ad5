/*
 * Feeds strings and widths to eng::BreakLines and compares the returned lines with a table of
 * expected ones. A fake measure of ten units per character stands in for a font, so a width reads
 * as a number of characters: 90 holds nine. One further test joins the lines again to show that
 * invalid UTF-8 loses no byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/TextLayout.h"

namespace {

using Lines = std::vector<std::string>;

// Every character is 10 units wide, whatever its script.
int TenPerCharacter(std::string_view s) {
    int characters = 0;
    for (const char c : s) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
        // characters: a three-byte Chinese character adds 1, not 3.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return characters * 10;
}

Lines Break(const std::string& text, int width) {
    return eng::BreakLines(text, width, TenPerCharacter);
}

struct BreakCase {
    const char* name;
    std::string text;
    int width;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name in failure
// messages.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksAsTheScriptAllows) {
    EXPECT_EQ(Break(GetParam().text, GetParam().width), GetParam().expected);
}

// Width 20 holds two characters, yet "你好，世界" begins with "你" alone: the comma may not open a line,
// so it takes "好" along. Width 0 turns wrapping off and leaves line feeds as the only breaks.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaking,
    ::testing::Values(
        BreakCase{"LatinAtSpaces", "hello big world", 90, {"hello big", "world"}},
        BreakCase{"LatinNeverInsideAWord", "aa bbbb", 60, {"aa", "bbbb"}},
        BreakCase{"ChineseBetweenAnyCharacters", "萌宠装箱游戏", 30, {"萌宠装", "箱游戏"}},
        BreakCase{"ClosingPunctuationStaysBehind", "你好，世界", 20, {"你", "好，", "世界"}},
        BreakCase{"OpeningPunctuationStaysAhead", "说「好的」", 20, {"说", "「好", "的」"}},
        BreakCase{"MixedScripts", "第3关 Level", 50, {"第3关", "Level"}},
        BreakCase{"LongWordBetweenCharacters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        BreakCase{"SpacesAtTheBreakDropped", "aa   bb", 20, {"aa", "bb"}},
        BreakCase{"LineFeedsAlwaysBreak", "a\nb\r\nc", 0, {"a", "b", "c"}},
        BreakCase{"EmptyLinesKept", "a\n\nb", 100, {"a", "", "b"}},
        BreakCase{"NoWidthNoWrapping", "hello big world", 0, {"hello big world"}},
        BreakCase{"FitsExactly", "abc", 30, {"abc"}},
        BreakCase{"NarrowerThanOneCharacter", "萌宠", 5, {"萌", "宠"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LineBreaking, MalformedUtf8IsKeptByteForByte) {
    // Neither 0xff nor 0xfe occurs in valid UTF-8. Width 0 matters as well: a wrap at the space
    // would drop it and the joined text would differ.
    const std::string text = "a\xff\xfe b";
    std::string joined;
    for (const auto& line : eng::BreakLines(text, 0, TenPerCharacter)) {
        joined += line;
    }
    EXPECT_EQ(joined, text);
}

}  // namespace
