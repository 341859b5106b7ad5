/*
 * Checks the layer between players and an audio output that lets music and sounds be switched off
 * separately. Looping plays count as music, the others as sounds. Music switched off is held and
 * started again when switched back on, while sounds are cut or refused for good. The tests compare
 * what the layer reports for its channels with what the silent output recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSwitches.h"
#include "engine/audio/SilentAudio.h"

namespace {

std::shared_ptr<const eng::AudioClip> Clip(const std::string& name, int samples = 1000) {
    return std::make_shared<eng::AudioClip>(name, 1000, 1, std::vector<std::int16_t>(samples));
}

struct Switches : ::testing::Test {
    // Time stands still unless a test moves it, so a jingle keeps ringing until then.
    double now = 0;
    eng::SilentAudio output{[this] {
        return now;
    }};
    eng::AudioSwitches switches{output};
    std::shared_ptr<const eng::AudioClip> music = Clip("Music");
    std::shared_ptr<const eng::AudioClip> jingle = Clip("Jingle");  // one second long
};

TEST_F(Switches, MusicOffStopsTheLoopAndOnStartsItAgainWhileItsPlayerStillWantsIt) {
    const auto channel = switches.Play(music, true, 0.8f);
    ASSERT_TRUE(channel);
    switches.SetMusicOn(false);
    EXPECT_TRUE(output.Playing().empty());
    EXPECT_TRUE(switches.IsPlaying(channel)) << "held, not forgotten";

    switches.SetMusicOn(true);
    EXPECT_EQ(output.Playing(), std::vector<std::string>{"Music"});
    EXPECT_FLOAT_EQ(output.played().back().volume, 0.8f);
    // Resuming is a second play on the output with the old volume, yet the caller's channel still
    // works, as the Stop below relies on.
    EXPECT_EQ(output.PlayCount("Music"), 2u);

    // Stopped while held, it stays stopped.
    switches.SetMusicOn(false);
    switches.Stop(channel);
    switches.SetMusicOn(true);
    EXPECT_TRUE(output.Playing().empty());
    EXPECT_FALSE(switches.IsPlaying(channel));
}

TEST_F(Switches, MusicAskedForWhileOffWaitsAndNeverReachesTheOutputUntilSwitchedOn) {
    switches.SetMusicOn(false);
    const auto channel = switches.Play(music, true, 1);
    EXPECT_TRUE(channel);
    EXPECT_FALSE(output.Played("Music"));
    switches.SetMusicOn(true);
    EXPECT_EQ(output.Playing(), std::vector<std::string>{"Music"});
}

TEST_F(Switches, SoundsOffAreNotPlayedAndAJingleStillRingingIsCut) {
    const auto ringing = switches.Play(jingle, false, 1);
    ASSERT_TRUE(ringing);
    switches.SetSoundOn(false);
    EXPECT_TRUE(output.Playing().empty());
    EXPECT_FALSE(switches.IsPlaying(ringing));

    // A refused sound gives back an empty channel and does not reach the output, so the count
    // stays at one.
    EXPECT_FALSE(switches.Play(jingle, false, 1));
    EXPECT_EQ(output.PlayCount("Jingle"), 1u);

    // Switched on again, nothing cut comes back; new sounds play.
    switches.SetSoundOn(true);
    EXPECT_TRUE(output.Playing().empty());
    EXPECT_TRUE(switches.Play(jingle, false, 1));
    EXPECT_EQ(output.PlayCount("Jingle"), 2u);
}

TEST_F(Switches, EachSwitchLeavesTheOtherKindAlone) {
    switches.Play(music, true, 1);
    switches.SetSoundOn(false);
    EXPECT_EQ(output.Playing(), std::vector<std::string>{"Music"});
    switches.SetSoundOn(true);
    switches.SetMusicOn(false);
    switches.Play(jingle, false, 1);
    EXPECT_EQ(output.Playing(), std::vector<std::string>{"Jingle"});
}

TEST_F(Switches, AFinishedSoundReportsFinishedAndStopAllForgetsHeldMusic) {
    const auto sound = switches.Play(jingle, false, 1);
    // Past the jingle's one second, so it has ended without a stop.
    now = 2;
    EXPECT_FALSE(switches.IsPlaying(sound));
    switches.SetMusicOn(false);
    const auto held = switches.Play(music, true, 1);
    switches.StopAll();
    EXPECT_FALSE(switches.IsPlaying(held));
    // StopAll dropped the held request, so switching on has nothing to start.
    switches.SetMusicOn(true);
    EXPECT_FALSE(output.Played("Music"));
}

}  // namespace
