/*
 * Feeds small JSON texts to LayoutFile::Parse and checks the elements, children and errors that
 * come back. ParseSkin wraps slot text for the good inputs, while the BrokenLayout rows drive one
 * parameterised test that expects a LayoutError for each. The last test goes from a LevelPlan
 * through Build to text and back through Parse, so the two must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/levelgen/src/LayoutFile.h"

namespace levelgen {
namespace {

Layout ParseSkin(const std::string& slots) {
    // The literal opens three objects (file, skins, default) and the tail closes them, so slots
    // holds only the members of the skin, without outer braces.
    return LayoutFile::Parse(R"({"skins": {"default": {)" + slots + "}}}");
}

TEST(LayoutFile, ReadsNumbersAndNumericTextAlike) {
    const Layout layout =
        ParseSkin(R"("Kuai_1_0": {"Kuai_1_0": {"x": "96", "y": 48.5, "width": 96}})");
    ASSERT_EQ(layout.elements.size(), 1u);
    const LayoutElement& e = layout.elements[0];
    EXPECT_EQ(e.name, "Kuai_1_0");
    EXPECT_FLOAT_EQ(e.x, 96);
    EXPECT_FLOAT_EQ(e.y, 48.5);
    EXPECT_FLOAT_EQ(e.width, 96);
    // Keys left out of the text read as 0, and hasCanClick stays false.
    EXPECT_FLOAT_EQ(e.height, 0);
    EXPECT_FALSE(e.hasCanClick);
}

TEST(LayoutFile, SeparatesChildrenFromTopLevelElements) {
    // One slot may hold both entries because only the first, with its empty Parent, is top-level;
    // two such entries are refused, as SameSlotTwice shows below. The child takes the slot's name,
    // Frame, not its key b.
    const Layout layout = ParseSkin(R"("Frame": {"a": {"Parent": "", "CanClick": true},
                                                 "b": {"Parent": "Background", "x": 3}})");
    ASSERT_EQ(layout.elements.size(), 1u);
    EXPECT_TRUE(layout.elements[0].canClick);
    EXPECT_TRUE(layout.elements[0].hasCanClick);
    ASSERT_EQ(layout.children.size(), 1u);
    EXPECT_EQ(layout.children[0].name, "Frame");
    EXPECT_EQ(layout.children[0].parent, "Background");
}

struct BrokenLayout {
    const char* name;
    std::string text;
    std::string element;  // the element the error names; empty for the whole file
};

class LayoutErrors : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(LayoutErrors, NameTheElement) {
    try {
        LayoutFile::Parse(GetParam().text);
        FAIL() << "parsed";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.Element(), GetParam().element);
        if (!GetParam().element.empty()) {
            EXPECT_NE(std::string(e.what()).find(GetParam().element), std::string::npos)
                << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutErrors,
    ::testing::Values(
        BrokenLayout{"NotJson", "{", ""}, BrokenLayout{"NoSkins", R"({"slots": []})", ""},
        BrokenLayout{"NoDefaultSkin", R"({"skins": {"other": {}}})", ""},
        BrokenLayout{"WordForANumber",
                     R"({"skins": {"default": {"Ca_Rock_1": {"a": {"x": "left"}}}}})", "Ca_Rock_1"},
        BrokenLayout{"CanClickAsText",
                     R"({"skins": {"default": {"Kuai_0_0": {"a": {"CanClick": "yes"}}}}})",
                     "Kuai_0_0"},
        BrokenLayout{"SameSlotTwice", R"({"skins": {"default": {"Frame": {"a": {}, "b": {}}}}})",
                     "Frame"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LayoutFile, BuildsWhatItParses) {
    LevelPlan plan;
    plan.number = 14;
    plan.columns = 3;
    plan.rows = 2;
    plan.blocks = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    plan.obstacles = {{"Ca_Rock_1", "Rock", {1, 0}, true}, {"Ca_Bush_2", "Bush", {2, 1}, false}};
    // The position checks use offsets from the background, so the same numbers must hold in both
    // styles.
    for (const bool centred : {false, true}) {
        const LayoutFile::Style style{centred, true, true};
        const Layout layout = LayoutFile::Parse(LayoutFile::Build(plan, style).dump());
        ASSERT_EQ(layout.elements.size(), 2u + 4u + 2u);
        EXPECT_EQ(layout.elements[0].name, "Background");
        EXPECT_EQ(layout.elements[1].name, "Frame");
        const LayoutElement& background = layout.elements[0];
        EXPECT_FLOAT_EQ(background.width, 3 * 96 + 96);
        for (const LayoutElement& e : layout.elements) {
            if (e.name == "Kuai_0_0") {
                // An odd number of columns puts the middle column on the background's centre.
                EXPECT_FLOAT_EQ(e.x - background.x, -96);
                // With 2 rows the centre falls between them, so row 0 is half a cell away: (0 -
                // 0.5) * 96 = -48.
                EXPECT_FLOAT_EQ(e.y - background.y, -48);
                EXPECT_FLOAT_EQ(e.width, 96);
            }
        }
    }
}

}  // namespace
}  // namespace levelgen
