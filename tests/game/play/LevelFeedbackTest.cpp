/*
 * Plays levels in a test world and checks what the player sees, hears and pays around a level's
 * end. A test builds a fresh PlayWorld, writes stored values or sound switches, opens a level,
 * then alternates between acting on the screen and running frames, because tweens, labels and
 * screen changes need frames to show. Values that the start depends on are written before Open;
 * the retry's energy is stored after the loss instead. Lose is the common way to the loss panel,
 * through the extra-time offer.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelFeeCases.h"
#include "PlayWorld.h"
#include "engine/ui/Image.h"
#include "game/play/CountdownWarning.h"
#include "game/play/WinCelebration.h"
#include "game/shell/AudioSettings.h"

namespace {

// The check is non-fatal: a missing path is reported by name, and the caller gets an empty ref.
eng::Ref<eng::GameObject> Below(const eng::Ref<eng::GameObject>& root, const std::string& path) {
    const auto found = root->transform().Find(path);
    EXPECT_TRUE(found) << path;
    return found ? found->gameObjectRef() : eng::Ref<eng::GameObject>{};
}

// Runs the clock out and closes the extra-time offer: the loss panel shows.
void Lose(PlayWorld& w) {
    // Four frames of 0.25 s make one whole second, and a second that starts at a count of 0 opens
    // the offer. The single frame after that lets the offer start before its Close is invoked. A
    // failed ASSERT leaves only this helper, not the test that called it.
    w.screen()->CountDownTime = 0;
    w.t.Frames(4, 0.25);
    ASSERT_TRUE(w.ui().IsOpen("TimeUI"));
    w.t.Frames(1);
    game::TimeUI::instance->Close->onClick.Invoke();
    w.t.Frames(1);  // the extra-time screen goes
    ASSERT_TRUE(w.screen()->Lost->activeSelf());
}

TEST(LossRetry, TheRetryIsPaidAsTheLevelButtonWouldBe) {
    for (const bool tablet : {false, true}) {
        for (const auto& c : kLevelFeeCases) {
            const std::string name = std::string(c.name) + (tablet ? " (tablet)" : "");
            PlayWorld w(tablet);
            if (c.won) {
                w.t.store.SetString("Win" + std::to_string(c.level), "1");
            }
            w.Open(c.level);
            Lose(w);
            // The lost screen is kept so that a fresh one can be told from it below. Energy is
            // stored after the loss, so a case describes the balance at the moment of the tap.
            const auto lost = w.screen();
            w.t.store.SetInt("Energy", c.energy);
            const auto retry = Below(lost->Lost, "Panel/Retry");
            ASSERT_TRUE(retry->activeInHierarchy()) << name;
            w.Tap(w.centre(retry));
            w.t.Frames(15);  // the level screen reopens 0.2 s after it closed

            EXPECT_EQ(w.t.store.GetInt("Energy", -1), c.energyAfter) << name;
            EXPECT_EQ(w.ui().IsOpen("EnergyUI"), !c.starts) << name;
            const auto now = w.screen();
            ASSERT_TRUE(now) << name;
            EXPECT_EQ(now != lost, c.starts) << name << ": a fresh level screen";
            EXPECT_EQ(now->Lost->activeSelf(), !c.starts) << name;
            EXPECT_EQ(game::GameStage::instance->Level, c.level) << name;
            if (c.starts) {
                EXPECT_FLOAT_EQ(now->CountDownTime, game::LevelScreen::kStartSeconds) << name;
                EXPECT_TRUE(now->enabled()) << name;
            }
        }
    }
}

TEST(LeavingALevel, APaidLevelAsksOnceBeforeTheEnergyIsLeftBehind) {
    struct Case {
        const char* name;
        int level;
        bool won;
        bool asks;
    };
    const Case cases[] = {
        {"a level that cost energy", 2, false, true},
        {"level 1 cost nothing", 1, false, false},
        {"a won level cost nothing", 4, true, false},
    };
    for (const auto& c : cases) {
        PlayWorld w;
        if (c.won) {
            w.t.store.SetString("Win" + std::to_string(c.level), "1");
        }
        w.Open(c.level);
        w.screen()->backHome->onClick.Invoke();
        w.t.Frames(1);
        EXPECT_EQ(w.ui().IsOpen("LevelUI"), c.asks) << c.name;
        // Where no question is due, the first press has already left the level and there is no
        // second press to try.
        if (!c.asks) {
            continue;
        }
        const auto toast = w.ui().UIRoot()->FindChild("Tips(Clone)");
        ASSERT_TRUE(toast) << c.name;
        EXPECT_EQ(toast->FindChild("Text")->GetComponent<eng::Text>()->text(),
                  "离开后本关体力不退还，再点一次返回");
        w.screen()->backHome->onClick.Invoke();
        w.t.Frames(1);
        EXPECT_FALSE(w.ui().IsOpen("LevelUI")) << c.name << ": the second press leaves";
    }
    // Won or lost, the level's energy is spent either way: no question then.
    PlayWorld w;
    // Level 2 is the one that asked above, so leaving on a single press here comes from the win.
    w.Open(2);
    w.screen()->isWin();
    w.screen()->backHome->onClick.Invoke();
    w.t.Frames(1);
    EXPECT_FALSE(w.ui().IsOpen("LevelUI"));
}

eng::Ref<game::CountdownWarning> Warning(PlayWorld& w) {
    return w.screen()->timeButton->GetComponent<game::CountdownWarning>();
}

struct WarningCase {
    const char* name;
    float stored;  // the level screen's count; its label shows one more once the clock runs
    bool warning;
};

TEST(CountdownWarning, TheLastThirtySecondsShowInTheWarningColourAndPulse) {
    // The rows run in order on one screen, so the extra-time row also proves that the warning
    // ends: it follows a count of 0 and must bring back the calm colour. The limit lies between a
    // stored 30, shown as 0:31, and a stored 29, shown as 0:30.
    const WarningCase cases[] = {
        {"the start", 300, false}, {"0:31 shown", 30, false},  {"0:30 shown", 29, true},
        {"0:01 shown", 0, true},   {"extra time", 180, false},
    };
    for (const bool tablet : {false, true}) {
        PlayWorld w(tablet);
        w.Open(3);
        const auto warning = Warning(w);
        ASSERT_TRUE(warning);
        const auto pill = w.screen()->timeButton->GetComponent<eng::Image>();
        const auto calm = pill->color();
        for (const auto& c : cases) {
            w.screen()->CountDownTime = c.stored;
            w.screen()->timer = 0;
            w.t.Frames(2);
            EXPECT_EQ(warning->warning(), c.warning) << c.name;
            EXPECT_EQ(warning->pulsing(), c.warning) << c.name;
            EXPECT_EQ(pill->color() == calm, !c.warning) << c.name;
        }
        // The pulse is a gentle one and ends with the level.
        w.screen()->CountDownTime = 20;
        w.t.Frames(20);
        const auto digits = w.screen()->timeButton->FindChild("Text");
        const float scale = digits->transform().localScale().x;
        EXPECT_GT(scale, 1.0f);
        EXPECT_LE(scale, 1.15f);
        EXPECT_FLOAT_EQ(w.screen()->timeButton->transform().localScale().x, 1.0f)
            << "the pill keeps its size";
        w.screen()->isWin();
        w.t.Frames(2);
        EXPECT_FALSE(warning->pulsing());
        EXPECT_FLOAT_EQ(digits->transform().localScale().x, 1.0f);
    }
}

TEST(CountdownWarning, EachOfTheLastTenSecondsTicksSoftlyUnlessSoundIsOff) {
    for (const bool soundOn : {true, false}) {
        PlayWorld w;
        game::AudioSettings::SetSoundOn(w.t.world, soundOn);
        w.Open(3);
        w.screen()->CountDownTime = 14;
        // The count goes from 14 to -1 in 15 seconds; 64 frames of 0.25 s give 16, one to spare.
        w.t.Frames(16 * 4, 0.25);  // down to 0:00 and the extra-time offer
        ASSERT_TRUE(w.ui().IsOpen("TimeUI"));
        // Ticks are counted with the sound off too; the switch decides only whether a Click is
        // played. So the count is 10 in both rounds while the plays drop to 0.
        EXPECT_EQ(Warning(w)->ticks(), 10);
        EXPECT_EQ(w.audio.PlayCount("Click"), soundOn ? 10u : 0u);
        for (const auto& played : w.audio.played()) {
            if (played.clip == "Click") {
                EXPECT_LT(played.volume, 0.5f) << "soft";
            }
        }
    }
}

TEST(WinCelebration, TheStarFillsWithABurstAsTheJinglePlays) {
    for (const bool tablet : {false, true}) {
        PlayWorld w(tablet);
        w.Open(1);
        const auto celebration =
            Below(w.screen()->WinA, "Panel/Badge")->GetComponent<game::WinCelebration>();
        ASSERT_TRUE(celebration);
        ASSERT_TRUE(celebration->fill);
        ASSERT_EQ(celebration->sparks.size(), 8u);
        w.screen()->isWin();
        EXPECT_TRUE(w.audio.Played("Win"));
        w.t.Frames(1);
        EXPECT_LT(celebration->fill->gameObject().transform().localScale().x, 0.1f);
        w.t.Frames(20);
        const auto* spark = celebration->sparks[0]->rectTransform();
        // Comparing squares tests for a distance above 50 in any direction without taking a root.
        const auto midway = spark->anchoredPosition();
        EXPECT_GT(midway.x * midway.x + midway.y * midway.y, 50.0f * 50.0f) << "flying out";
        EXPECT_GT(celebration->sparks[0]->canvasAlpha(), 0.1f) << "still seen";
        w.t.Frames(60);
        EXPECT_FLOAT_EQ(celebration->fill->gameObject().transform().localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(celebration->sparks[0]->canvasAlpha(), 0.0f);
        // The tablet's panel rests larger, so its text reads as large as the phone's.
        EXPECT_FLOAT_EQ(Below(w.screen()->WinA, "Panel")->transform().localScale().x,
                        tablet ? 1.25f : 1.0f);
    }
}

TEST(SoundSwitches, TheLevelRespectsThemForItsMusicAndItsJingles) {
    struct Case {
        bool music;
        bool sound;
    };
    for (const auto c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        PlayWorld w;
        game::AudioSettings::SetMusicOn(w.t.world, c.music);
        game::AudioSettings::SetSoundOn(w.t.world, c.sound);
        w.Open(1);
        EXPECT_EQ(w.audio.Played("LevelMusic"), c.music);
        // Switched on in the middle of the level, the music comes in at once.
        game::AudioSettings::SetMusicOn(w.t.world, true);
        // Exact equality also covers the rows where music was already on: switching it on again
        // must not start a second copy.
        EXPECT_EQ(w.audio.Playing(), std::vector<std::string>{"LevelMusic"});
        w.screen()->isWin();
        EXPECT_EQ(w.audio.Played("Win"), c.sound);
    }
}

}  // namespace
