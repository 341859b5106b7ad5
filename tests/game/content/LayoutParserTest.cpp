/*
 * Exercises how MapManager turns a layout document into its furniture tables, first from JSON
 * passed straight to ParsingContent, then through StartLoadTestConfigAsset, which finds the
 * document by level number. Top-level elements land in FurnitureList and elements with a named
 * parent in FurnitureChilds. A faulty element stops the parse with an exception, and the elements
 * read before it stay. The tests share one fixture that builds a fresh world and a single manager
 * for each of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GameTestWorld.h"
#include "engine/core/EngineError.h"
#include "game/content/FurnitureItemData.h"
#include "game/content/MapManager.h"
#include "game/content/RegisterContentComponents.h"

namespace {

using game::MapManager;

// Holds a world over the fixture content and one MapManager living in it. The world is declared
// before the reference, so the reference is destroyed first.
struct Layouts : ::testing::Test {
    GameTestWorld t{std::string(SNUGGLEFILL_FIXTURES) + "/content"};
    eng::Ref<MapManager> map;
    void SetUp() override {
        // The instance is static and outlives a test, so it is cleared before a new manager is
        // added; otherwise the holder from an earlier test could still occupy it. Registration
        // also comes before AddComponent.
        MapManager::instance.Reset();
        game::RegisterContentComponents(t.world.registry());
        map = t.world.CreateObject("Game")->AddComponent<MapManager>();
    }
    // Wraps slot entries in the "skins" and "default" levels, so a test spells out only the slots.
    // The text is pasted in unchanged and must be a valid list of JSON members.
    static std::string Skins(const std::string& slots) {
        return R"({"skins": {"default": {)" + slots + "}}}";
    }
};

// The order in the document is deliberately not alphabetical: a sorted container would put
// "Background" first and fail the comparison. The inner keys "a", "b" and "c" do not show up in
// the names.
TEST_F(Layouts, ElementsTakeTheirSlotNameAndKeepFileOrder) {
    map->ParsingContent(
        Skins(R"("Kuai_2": {"a": {"x": 1}}, "Background": {"b": {}}, "Kuai_1": {"c": {"y": 2}})"));
    std::vector<std::string> names;
    for (const auto& e : map->FurnitureList) {
        names.push_back(e.skinName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Kuai_2", "Background", "Kuai_1"}));
}

// Numeric text is accepted with blanks around it, so " 96 " gives 96, and 1e2 gives 100. The
// unknown member "extra" is ignored. IsDefault is not in the JSON: it comes out true for the slot
// "Kuai" and false for "Ca_1".
TEST_F(Layouts, MembersAsNumbersOrNumericTextAndDefaults) {
    map->ParsingContent(Skins(
        R"("Kuai": {"a": {"x": "96", "y": -48.5, "width": " 96 ", "CanClick": true, "extra": [1]}},
                                 "Ca_1": {"b": {"height": 1e2}})"));
    const auto* block = map->FurnitureList.Find("Kuai");
    ASSERT_NE(block, nullptr);
    EXPECT_FLOAT_EQ(block->pos_x, 96);
    EXPECT_FLOAT_EQ(block->pos_y, -48.5f);
    EXPECT_FLOAT_EQ(block->width, 96);
    EXPECT_FLOAT_EQ(block->height, 0);
    EXPECT_TRUE(block->CanClick);
    EXPECT_TRUE(block->IsDefault);
    const auto* rock = map->FurnitureList.Find("Ca_1");
    EXPECT_FLOAT_EQ(rock->pos_x, 0);  // missing x or y sits at 0
    EXPECT_FLOAT_EQ(rock->height, 100);
    EXPECT_FALSE(rock->CanClick);
    EXPECT_FALSE(rock->IsDefault);
}

// Two elements may share a slot when just one of them is top-level. Element "a" goes to the list,
// while "b" goes under its parent's name "Frame" and still carries the slot name "Kuai_A".
TEST_F(Layouts, EmptyParentIsTopLevelAndANamedParentMakesAChild) {
    map->ParsingContent(
        Skins(R"("Kuai_A": {"a": {"Parent": ""}, "b": {"Parent": "Frame", "x": 5}})"));
    ASSERT_NE(map->FurnitureList.Find("Kuai_A"), nullptr);
    EXPECT_EQ(map->FurnitureList.size(), 1u);
    ASSERT_EQ(map->FurnitureChilds.at("Frame").size(), 1u);
    EXPECT_EQ(map->FurnitureChilds.at("Frame")[0].skinName, "Kuai_A");
    EXPECT_FLOAT_EQ(map->FurnitureChilds.at("Frame")[0].pos_x, 5);
}

TEST_F(Layouts, ASecondParseLeavesOnlyItsOwnElements) {
    map->ParsingContent(Skins(R"("Kuai_1": {"a": {}}, "Kuai_2": {"a": {}})"));
    map->ParsingContent(Skins(R"("Kuai_3": {"a": {}})"));
    EXPECT_EQ(map->FurnitureList.size(), 1u);
    EXPECT_NE(map->FurnitureList.Find("Kuai_3"), nullptr);
}

// One faulty document, with the slot names that must remain in FurnitureList after it fails. The
// text in "what" labels the failure message.
struct BrokenLayout {
    const char* what;
    const char* json;
    std::vector<std::string> kept;
};

// Takes the parameter through WithParamInterface because Layouts already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class BrokenLayouts : public Layouts, public ::testing::WithParamInterface<BrokenLayout> {};

TEST_P(BrokenLayouts, StopAtTheElementAndKeepWhatWasRead) {
    const auto& c = GetParam();
    // A valid layout is parsed first, so the expected lists also prove that a failing parse drops
    // the previous table: "Old" appears in none of them, not even when the text is not JSON.
    map->ParsingContent(Skins(R"("Old": {"a": {}})"));
    EXPECT_ANY_THROW(map->ParsingContent(c.json)) << c.what;
    std::vector<std::string> names;
    for (const auto& e : map->FurnitureList) {
        names.push_back(e.skinName);
    }
    EXPECT_EQ(names, c.kept) << c.what;
}

// In most rows Kuai_1 is good and Kuai_2 is faulty, so just Kuai_1 may remain; a valid Kuai_3
// after the fault is not reached. 1e39 is a valid double but exceeds the float maximum of about
// 3.4e38. With two top-level elements in one slot the first is kept and the second raises the
// error.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenLayouts,
    ::testing::Values(
        BrokenLayout{"no skins", R"({"other": {}})", {}},
        BrokenLayout{"no default", R"({"skins": {"night": {}}})", {}},
        BrokenLayout{
            "CanClick not a boolean",
            R"({"skins": {"default": {"Kuai_1": {"a": {}}, "Kuai_2": {"a": {"CanClick": "yes"}}, "Kuai_3": {"a": {}}}}})",
            {"Kuai_1"}},
        BrokenLayout{
            "a number that does not parse",
            R"({"skins": {"default": {"Kuai_1": {"a": {}}, "Kuai_2": {"a": {"x": "ten"}}}}})",
            {"Kuai_1"}},
        BrokenLayout{
            "a number that is not finite",
            R"({"skins": {"default": {"Kuai_1": {"a": {"x": "1"}}, "Kuai_2": {"a": {"x": "nan"}}}}})",
            {"Kuai_1"}},
        BrokenLayout{
            "an infinite number",
            R"({"skins": {"default": {"Kuai_1": {"a": {}}, "Kuai_2": {"a": {"width": "-inf"}}}}})",
            {"Kuai_1"}},
        BrokenLayout{
            "a number too large for a float",
            R"({"skins": {"default": {"Kuai_1": {"a": {}}, "Kuai_2": {"a": {"y": 1e39}}}}})",
            {"Kuai_1"}},
        BrokenLayout{
            "two signs",
            R"({"skins": {"default": {"Kuai_1": {"a": {}}, "Kuai_2": {"a": {"y": "+-5"}}}}})",
            {"Kuai_1"}},
        BrokenLayout{
            "two top-level elements in one slot",
            R"({"skins": {"default": {"Kuai_1": {"a": {"x": 1}, "b": {"x": 2}}, "Kuai_2": {"a": {}}}}})",
            {"Kuai_1"}},
        BrokenLayout{"not JSON", R"({"skins": )", {}}));

TEST_F(Layouts, LevelTwelveReadsItsOwnFolder) {
    EXPECT_EQ(MapManager::LayoutPath(12), "Texture/MapLevel/12/Js12");
    map->StartLoadTestConfigAsset(12);
    EXPECT_EQ(map->FurnitureList.size(), 3u);
    EXPECT_FLOAT_EQ(map->FurnitureList.Find("Kuai_0_0")->pos_x, -96);
}

TEST_F(Layouts, ALevelWithoutALayoutFailsTheStep) {
    // Loading level 12 first shows that the content works, so the throw for 99 comes from the
    // level number.
    map->StartLoadTestConfigAsset(12);
    EXPECT_THROW(map->StartLoadTestConfigAsset(99), eng::EngineError);
}

// A broken layout file is named in the error, so the faulty level can be found.
TEST_F(Layouts, ABrokenLayoutFileIsNamedInTheError) {
    // Level 97 is valid JSON with an element that does not parse, and level 98 is cut-off JSON.
    // Both kinds of error must carry the layout path.
    const std::pair<int, std::string> broken[] = {
        {97, R"({"skins": {"default": {"Kuai_1": {"a": {"x": "ten"}}}}})"}, {98, "{\"skins\":\n"}};
    for (const auto& [level, text] : broken) {
        const std::string path = MapManager::LayoutPath(level);
        // Mounts the text as if it were a content file: the path is given without extension, and
        // the entry adds ".json". This must happen before the first load of that level.
        t.resources.Mount(path,
                          {{path + ".json", std::vector<std::uint8_t>(text.begin(), text.end())}});
        // A layout is read once a run: opening it again fails alike.
        std::string messages[2];
        for (std::string& message : messages) {
            try {
                map->StartLoadTestConfigAsset(level);
                ADD_FAILURE() << "no error for " << text;
            } catch (const eng::EngineError& e) {
                message = e.what();
            }
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_TRUE(map->FurnitureList.empty()) << message;
        }
        // The second attempt must report the same text as the first, so a remembered failure may
        // not lose its detail or gain a second prefix.
        EXPECT_EQ(messages[0], messages[1]);
    }
}

// A layout read once a run gives the same table every time, children included.
TEST_F(Layouts, ALayoutOpenedAgainGivesTheSameTable) {
    const std::string path = MapManager::LayoutPath(96);
    // Kuai_1 is top-level, Kuai_2 is a child of "Frame", and Kuai_3 fails on the text "y". Both
    // opens therefore throw but must leave the same one list entry and the child.
    const std::string text = Skins(
        R"("Kuai_1": {"a": {"x": 1}}, "Kuai_2": {"a": {"Parent": "Frame"}}, "Kuai_3": {"a": {"x": "y"}})");
    t.resources.Mount(path,
                      {{path + ".json", std::vector<std::uint8_t>(text.begin(), text.end())}});
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(map->StartLoadTestConfigAsset(96), eng::EngineError);
        ASSERT_EQ(map->FurnitureList.size(), 1u);
        EXPECT_FLOAT_EQ(map->FurnitureList.Find("Kuai_1")->pos_x, 1);
        EXPECT_EQ(map->FurnitureChilds.at("Frame").back().skinName, "Kuai_2");
    }
    // A good level loaded after the failures replaces the partial table: three elements, with
    // nothing left over from level 96.
    map->StartLoadTestConfigAsset(12);
    EXPECT_EQ(map->FurnitureList.size(), 3u);
}

// Adding a second manager must not take over the instance. The scene loader is empty, so the new
// scene creates nothing, and the reference to the first manager must still be live a frame after
// the load.
TEST_F(Layouts, TheFirstManagerWinsAndSurvivesSceneLoads) {
    auto second = t.world.CreateObject("Second")->AddComponent<MapManager>();
    EXPECT_EQ(MapManager::instance, map);
    t.world.SetSceneLoader([](eng::World&, const std::string&) {});
    t.world.LoadScene("main");
    t.Frames(1);
    EXPECT_TRUE(map);
}

}  // namespace
