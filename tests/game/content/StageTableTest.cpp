/*
 * Covers the stage table that GameStage reads when it is added to an object, and how the current
 * level picks a record from it. The fixture content holds two records, which the index and size
 * checks rely on. Broken tables are fed in through InitData, and the format itself is also tested
 * without a world through StageTableFromJson.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "game/content/GameStage.h"
#include "game/content/GameStageData.h"
#include "game/content/RegisterContentComponents.h"

namespace {

using game::GameStage;

struct StageTable : ::testing::Test {
    GameTestWorld t{std::string(SNUGGLEFILL_FIXTURES) + "/content"};
    void SetUp() override {
        // The instance is static and would otherwise carry a holder over from an earlier test.
        GameStage::instance.Reset();
        game::RegisterContentComponents(t.world.registry());
    }
};

TEST_F(StageTable, LoadsWhenItWakesIgnoringExtraMembers) {
    auto stage = t.world.CreateObject("Main Camera")->AddComponent<GameStage>();
    EXPECT_EQ(GameStage::instance, stage);
    ASSERT_EQ(stage->gameStageData.list.size(), 2u);
    EXPECT_EQ(stage->gameStageData.list[0].name, "初遇小狗");
    EXPECT_EQ(stage->gameStageData.list[0].animal, "Puppy*1,Bunny*1");
    EXPECT_EQ(stage->gameStageData.list[1].map, "");  // a missing member stays empty
    EXPECT_EQ(stage->Level, 0);
}

// Levels count from 1 and the list from 0: level 2 gives list[1], the second record. Level 0 would
// need index -1 and level 3 index 2, both outside the two records, so both throw.
TEST_F(StageTable, TheCurrentRecordIsLevelMinusOneAndLevelZeroHasNone) {
    auto stage = t.world.CreateObject("Main Camera")->AddComponent<GameStage>();
    EXPECT_THROW(stage->CurrentRecord(), eng::EngineError);
    stage->Level = 2;
    EXPECT_EQ(stage->CurrentRecord().name, "第二关");
    stage->Level = 3;
    EXPECT_THROW(stage->CurrentRecord(), eng::EngineError);
}

TEST_F(StageTable, TheFirstHolderKeepsTheInstance) {
    auto first = t.world.CreateObject("A")->AddComponent<GameStage>();
    auto second = t.world.CreateObject("B")->AddComponent<GameStage>();
    EXPECT_EQ(GameStage::instance, first);
}

TEST_F(StageTable, ABrokenTableNamesItsFile) {
    auto stage = t.world.CreateObject("Main Camera")->AddComponent<GameStage>();
    // The first text is cut-off JSON and the second is valid JSON with the wrong kind for "list";
    // both errors must name the table's path.
    for (const char* text : {"{\"list\": ", R"({"list": {}})"}) {
        try {
            stage->InitData(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const eng::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find("Config/Stage"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(stage->gameStageData.list.size(), 2u);  // the table read before stays
}

TEST(StageTableFormat, WrongKindsAreNamed) {
    EXPECT_THROW(game::StageTableFromJson(eng::Json::parse(R"({"list": {}})")), eng::EngineError);
    try {
        // The record number in the message counts from 0, so the faulty second record is "stage
        // record 1". A document without "list" is no error and gives an empty table.
        game::StageTableFromJson(eng::Json::parse(R"({"list": [{"name": "a"}, {"animal": 3}]})"));
        FAIL();
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("stage record 1: \"animal\""), std::string::npos);
    }
    EXPECT_TRUE(game::StageTableFromJson(eng::Json::parse(R"({})")).list.empty());
}

}  // namespace
