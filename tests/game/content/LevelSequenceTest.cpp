/*
 * Follows a level change from end to end: MapManager::Next works out the next number from
 * GameStage, loads its layout, and closes and later reopens the level screen through UIManager.
 * The fixture therefore sets up the audio service, the component registrations, the game entry,
 * the manager and the stage before a test starts. The last test covers the music controls on the
 * manager's own object.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/audio/SilentAudio.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/content/RegisterContentComponents.h"

namespace {

using game::GameStage;
using game::MapManager;

struct LevelSequence : ::testing::Test {
    eng::SilentAudio audio;  // services outlive the world
    GameTestWorld t{std::string(SNUGGLEFILL_FIXTURES) + "/content"};
    eng::Ref<MapManager> map;
    eng::Ref<GameStage> stage;

    void SetUp() override {
        // Both instances are static, so holders from an earlier test are cleared before new
        // components are added.
        MapManager::instance.Reset();
        GameStage::instance.Reset();
        t.world.Provide<eng::AudioBackend>(audio);
        eng::RegisterAudioComponents(t.world.registry());
        game::RegisterContentComponents(t.world.registry());
        auto game = t.world.CreateObject("Game");
        t.AddGameEntry();
        map = game->AddComponent<MapManager>();
        stage = t.world.CreateObject("Main Camera")->AddComponent<GameStage>();
    }
    game::UIManager& ui() { return game::Singleton<game::UIManager>::Instance(); }
};

TEST_F(LevelSequence, NextRaisesTheLevelParsesAndReopensTheLevelScreenLater) {
    stage->Level = 11;
    ui().Open("LevelUI");
    // Remembers the open screen so the end of the test can tell a newly created one from the old
    // one shown again.
    const auto before = ui().Find("LevelUI");
    map->Next();
    EXPECT_EQ(stage->Level, 12);
    EXPECT_NE(map->FurnitureList.Find("Kuai_0_0"), nullptr);
    EXPECT_FALSE(ui().IsOpen("LevelUI"));
    // The delay is pinned to the frame: still closed after 11 frames, open after the twelfth.
    t.Frames(11);
    EXPECT_FALSE(ui().IsOpen("LevelUI"));
    t.Frames(1);
    ASSERT_TRUE(ui().IsOpen("LevelUI"));
    EXPECT_NE(ui().Find("LevelUI"), before);
}

TEST_F(LevelSequence, OnATabletTheTabletLevelScreenIsUsed) {
    t.device.SetModel("iPad8,1");
    stage->Level = 11;
    ui().Open("LevelUIIPAD");
    map->Next();
    EXPECT_FALSE(ui().IsOpen("LevelUIIPAD"));
    t.Frames(12);
    EXPECT_TRUE(ui().IsOpen("LevelUIIPAD"));
    EXPECT_FALSE(ui().IsOpen("LevelUI"));
}

// From level 12, Next tries 13, which has no layout. The failed load must leave both the number
// and the open screen as they were.
TEST_F(LevelSequence, PastTheLastLayoutTheLoadFailsAndTheNumberStays) {
    stage->Level = 12;
    ui().Open("LevelUI");
    EXPECT_THROW(map->Next(), eng::EngineError);
    EXPECT_EQ(stage->Level, 12);
    EXPECT_TRUE(ui().IsOpen("LevelUI"));
}

TEST_F(LevelSequence, MenuMusicStopsAndStartsOnTheManagersPlayer) {
    auto music = map->gameObject().AddComponent<eng::AudioSource>();
    // 100 samples at 22050 Hz last under 5 ms, so the source is looped to keep playing while it is
    // checked.
    music->clip =
        std::make_shared<eng::AudioClip>("MenuMusic", 22050, 1, std::vector<std::int16_t>(100));
    music->loop = true;
    map->AudioPlay();
    EXPECT_TRUE(music->isPlaying());
    map->AudioClose();
    EXPECT_FALSE(music->isPlaying());
    map->AudioPlay();
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
