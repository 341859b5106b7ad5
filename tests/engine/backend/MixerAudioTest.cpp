/*
 * Plays generated tones and the game's own audio through eng::MixerAudio and checks which
 * playbacks count as running. Play returns a handle that converts to true on success and is then
 * passed to IsPlaying and Stop; a refused clip gives a false handle, and the log held by the
 * fixture shows what was reported. The mixers live on the stack of each test, because a second one
 * cannot open while the first is alive.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/backend/sdl/MixerAudio.h"
#include "engine/core/EngineError.h"
#include "engine/data/Resources.h"

namespace {

std::shared_ptr<const eng::AudioClip> Tone(std::string name, double seconds, int channels = 1) {
    const int rate = 22050;
    // The frame count is cut to a whole number before it is multiplied by the channels, so a
    // stereo clip never ends in half a frame: 0.01 s gives 220 frames (from 220.5) and 440
    // samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate) *
                                      static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A square wave that repeats every 50 samples, which is 441 Hz for a mono clip.
        samples[i] = static_cast<std::int16_t>((i % 50 < 25) ? 8000 : -8000);
    }
    return std::make_shared<eng::AudioClip>(std::move(name), rate, channels, std::move(samples));
}

// The dummy driver consumes sound as a device would, without one.
struct Mixer : ::testing::Test {
    eng::Log log;
    void SetUp() override {
        log.SetEcho(false);
        // The hint has to be set before audio opens, so it stands here and the mixers are built
        // later, in the test bodies.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    bool LoggedError(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST(MixerWav, ClipSurvivesTheWavRoundTrip) {
    const auto clip = Tone("Stereo", 0.01, 2);
    const auto wav = eng::MixerAudio::ToWav(*clip);
    const auto back = eng::AudioClip::DecodeWav(wav, "back");
    EXPECT_EQ(back->sampleRate(), clip->sampleRate());
    EXPECT_EQ(back->channels(), 2);
    // Compares sample by sample, so any rescaling or lost frame on the way through the WAV bytes
    // fails.
    EXPECT_EQ(back->samples(), clip->samples());
}

TEST_F(Mixer, LoopingClipPlaysUntilStopped) {
    eng::MixerAudio mixer(log);
    const auto music = Tone("Music", 0.05);
    const eng::AudioChannel channel = mixer.Play(music, true, 0.5f);
    ASSERT_TRUE(channel);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // several times its length
    EXPECT_TRUE(mixer.IsPlaying(channel));
    mixer.Stop(channel);
    EXPECT_FALSE(mixer.IsPlaying(channel));
    // What the backend keeps on the clip is still there after Stop: it belongs to the clip, not to
    // one playback.
    EXPECT_NE(music->backendCache, nullptr);
}

TEST_F(Mixer, OneShotEndsByItself) {
    eng::MixerAudio mixer(log);
    const eng::AudioChannel channel = mixer.Play(Tone("Click", 0.02), false, 1);
    ASSERT_TRUE(channel);
    // Polls for up to 500 x 10 ms, about five seconds, and leaves as soon as the clip ends; one
    // fixed sleep would be either slow or too short on a busy machine.
    for (int i = 0; i < 500 && mixer.IsPlaying(channel); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST_F(Mixer, AFinishedPlaybackStaysFinishedWhenItsChannelIsReused) {
    // With a single channel the second sound has to take the one the first sound used.
    eng::MixerAudio mixer(log, 1);
    const eng::AudioChannel first = mixer.Play(Tone("Win", 0.05), true, 1);
    mixer.Stop(first);
    const eng::AudioChannel second = mixer.Play(Tone("Lose", 0.05), true, 1);
    ASSERT_TRUE(second);
    // The handle stands for a playback, not for a channel; if both were equal, the old handle
    // would report and stop the new sound.
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.IsPlaying(first));
    mixer.Stop(first);  // must not stop the new sound
    EXPECT_TRUE(mixer.IsPlaying(second));
}

TEST_F(Mixer, BusyChannelsRefuseMoreAndSayWhich) {
    eng::MixerAudio mixer(log, 2);
    const auto loop = Tone("Loop", 0.05);
    EXPECT_TRUE(mixer.Play(loop, true, 1));
    EXPECT_TRUE(mixer.Play(loop, true, 1));
    // Both channels loop forever, so none frees itself, and the third clip is refused rather than
    // cutting one off.
    EXPECT_FALSE(mixer.Play(Tone("Third", 0.05), true, 1));
    EXPECT_TRUE(LoggedError("\"Third\""));
    mixer.StopAll();
    EXPECT_TRUE(mixer.Play(loop, true, 1));
}

TEST_F(Mixer, EmptyClipIsReportedOnceAndSkipped) {
    eng::MixerAudio mixer(log);
    const auto empty =
        std::make_shared<eng::AudioClip>("Empty", 22050, 1, std::vector<std::int16_t>{});
    EXPECT_FALSE(mixer.Play(empty, false, 1));
    EXPECT_FALSE(mixer.Play(empty, false, 1));
    // Two attempts leave one line in the log, so a clip played over and over does not flood it.
    EXPECT_EQ(log.Count("\"Empty\""), 1u);
    // A null clip is an ordinary refusal too, with no exception.
    EXPECT_FALSE(mixer.Play(nullptr, false, 1));
}

TEST_F(Mixer, OnlyOneMixerAtATime) {
    eng::MixerAudio mixer(log);
    // The constructor throws while another mixer is open; TryOpen meets the same failure with a
    // null result and a logged error, which lets the caller go on silently.
    EXPECT_THROW(eng::MixerAudio second(log), eng::EngineError);
    EXPECT_EQ(eng::MixerAudio::TryOpen(log), nullptr);
    EXPECT_TRUE(LoggedError("without sound"));
}

// SDL2_mixer is loaded when sound first opens; without it the game runs silent, and the log says
// which file was missing.
TEST_F(Mixer, AMissingSdlMixerIsNamedAndTheGameRunsSilent) {
    const std::string missing = "libSDL2_mixer-snugglefill-missing.so.0";
    try {
        // The channel count is the default constant, given only to reach the library name behind
        // it.
        eng::MixerAudio mixer(log, eng::MixerAudio::kChannels, missing);
        ADD_FAILURE() << "a mixer opened without SDL2_mixer";
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        // The message must also name the package that provides the library, so the reader knows
        // what to install.
        EXPECT_NE(std::string(e.what()).find("libsdl2-mixer-2.0-0"), std::string::npos);
    }
    EXPECT_EQ(eng::MixerAudio::TryOpen(log, eng::MixerAudio::kChannels, missing), nullptr);
    EXPECT_TRUE(LoggedError(missing));
    EXPECT_TRUE(LoggedError("the game runs without sound"));
    // The sound device is left as it was: the real library still opens a mixer.
    eng::MixerAudio mixer(log);
    EXPECT_TRUE(mixer.Play(Tone("After", 0.05), true, 1));
}

TEST_F(Mixer, ClipsCachedByAClosedMixerPlayInTheNextOne) {
    const auto clip = Tone("Again", 0.05);
    {
        // The inner block closes this mixer while its loop is still playing. The clip outlives it
        // along with anything cached on it, and the next mixer must be able to play that same
        // clip.
        eng::MixerAudio first(log);
        first.Play(clip, true, 1);
    }
    eng::MixerAudio second(log);
    const eng::AudioChannel channel = second.Play(clip, true, 1);
    EXPECT_TRUE(second.IsPlaying(channel));
}

// The game's music: MP3 files streamed, one at a time, the newer taking over; their length comes
// from the frame headers, without decoding.
TEST_F(Mixer, MusicFilesStreamOneAtATime) {
    eng::Resources resources(SNUGGLEFILL_RESOURCES);
    const auto menu = resources.RequireClip("Audio/MenuMusic");
    const auto level = resources.RequireClip("Audio/LevelMusic");
    ASSERT_TRUE(menu->streamed());
    // Accepts 15 to 25 seconds, so the music can be trimmed a little without touching the test.
    EXPECT_NEAR(menu->lengthSeconds(), 20, 5);
    EXPECT_TRUE(menu->samples().empty());

    eng::MixerAudio mixer(log);
    const eng::AudioChannel first = mixer.Play(menu, true, 0.5f);
    ASSERT_TRUE(first);
    EXPECT_TRUE(mixer.IsPlaying(first));
    // Half a second long, so that this one-shot is still sounding when it is checked a few calls
    // later.
    const eng::AudioChannel click = mixer.Play(Tone("Click", 0.5), false, 1);
    const eng::AudioChannel second = mixer.Play(level, true, 0.5f);
    ASSERT_TRUE(second);
    // Nothing stopped the first stream explicitly; starting the second one ended it.
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(click)) << "effects play beside the music";
    mixer.Stop(first);  // a replaced stream: stopping it leaves the new one
    EXPECT_TRUE(mixer.IsPlaying(second));
    mixer.Stop(second);
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_FALSE(LoggedError("sound"));
}

// WAVE files play from their own bytes; the samples are never decoded on our side.
TEST_F(Mixer, WaveFilesPlayWithoutBeingDecodedHere) {
    eng::Resources resources(SNUGGLEFILL_RESOURCES);
    const auto win = resources.RequireClip("Audio/Win");
    // Stops here if the resource has another encoding, since the rest would then test a different
    // path.
    ASSERT_EQ(win->encoding(), eng::AudioClip::Encoding::Wav);
    EXPECT_GT(win->lengthSeconds(), 0.5);
    eng::MixerAudio mixer(log);
    const eng::AudioChannel channel = mixer.Play(win, false, 1);
    EXPECT_TRUE(mixer.IsPlaying(channel));
}

}  // namespace
