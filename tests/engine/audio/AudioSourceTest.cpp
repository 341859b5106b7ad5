/*
 * Checks the audio player component against a silent backend that records what was played and
 * stopped instead of making sound. The fixture mounts small generated WAV files and templates in
 * memory, gives the world its log, resources and backend, and lets world time decide when a clip
 * has ended. Tests act on a source, step the world and read the backend's records. The last two
 * use the backend alone, with no clock or with one moved by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"

namespace {

// A mono 16-bit WAV file of `samples` silent samples at 1000 Hz.
std::vector<std::uint8_t> Wav(std::uint32_t samples) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) {
        out.insert(out.end(), s, s + 4);
    };
    // WAV numbers are little-endian, so the lowest byte goes out first.
    auto number = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    text("RIFF");
    // The size field counts what follows it: 36 more header bytes plus two bytes per sample.
    // Wav(500) is 1044 bytes long and says 1036 here.
    number(36 + samples * 2, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    // Format 1 is uncompressed PCM, followed by one channel. The byte rate of 2000 is 1000 samples
    // of 2 bytes; after it come 2 bytes per sample frame and 16 bits per sample.
    number(1, 2);
    number(1, 2);
    number(1000, 4);
    number(2000, 4);
    number(2, 2);
    number(16, 2);
    text("data");
    number(samples * 2, 4);
    out.resize(out.size() + samples * 2, 0);
    return out;
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

struct AudioSources : ::testing::Test {
    eng::Log log;
    // The fixture puts nothing in this folder: its files come from packages mounted in memory. The
    // path still matters, because the log names it when a clip is found nowhere.
    eng::Resources resources{std::filesystem::temp_directory_path() / "sf-audio-none"};
    // Services outlive the World: its teardown still stops the players.
    eng::SilentAudio audio{[this] {
        // The world is declared after the backend, so this may run only once the fixture is fully
        // built. It makes clips end in game time, not real time.
        return world.time();
    }};
    eng::World world;

    void SetUp() override {
        log.SetEcho(false);
        world.SetLog(log);
        world.Provide(resources);
        world.Provide<eng::AudioBackend>(audio);
        eng::RegisterCoreComponents(world.registry());
        eng::RegisterAudioComponents(world.registry());
        // Lookups leave the extension out: "Audio/Music" finds Audio/Music.wav and
        // "Prefabs/Player" finds the JSON.
        resources.Mount("test", {{"Audio/Music.wav", Wav(2000)},  // 2 s
                                 {"Audio/Win.wav", Wav(500)},     // 0.5 s
                                 {"Prefabs/Player.json", Bytes(R"({
                                     "name": "Player",
                                     "components": [{"type": "AudioSource", "clip": "Audio/Music",
                                                     "loop": true, "playOnAwake": false,
                                                     "volume": 0.5}]})")},
                                 {"Prefabs/BadClip.json", Bytes(R"({
                                     "name": "BadClip",
                                     "components": [{"type": "AudioSource",
                                                     "clip": "Audio/Nothing"}]})")}});
    }
    // Set up as a template would: fields first, then the object goes live.
    eng::Ref<eng::AudioSource> Source(const std::string& clip, bool loop, bool playOnAwake) {
        auto object = world.CreateObject("Speaker");
        object->SetActive(false);
        auto source = object->AddComponent<eng::AudioSource>();
        source->clip = resources.RequireClip(clip);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        // With playOnAwake set, playback starts here, so clip and loop must already be in place.
        object->SetActive(true);
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(0.1);
        }
    }
};

TEST_F(AudioSources, TemplateSetsClipLoopAndVolume) {
    auto player = eng::Instantiate(world, "Prefabs/Player");
    auto source = player->GetComponent<eng::AudioSource>();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "Music");
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // The template turns playOnAwake off, so loading it must not start anything before the
    // explicit Play below.
    EXPECT_TRUE(audio.played().empty());

    source->Play();
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "Music");
    EXPECT_TRUE(audio.played()[0].loop);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);
}

// Sounds only decorate: a template naming a clip that is missing or broken still loads, its
// player stays silent, and the file is named once in the log however often it is used.
TEST_F(AudioSources, AMissingOrUnreadableClipIsLoggedOnceAndPlaysSilently) {
    struct Case {
        const char* what;
        std::map<std::string, std::vector<std::uint8_t>> files;
        const char* clip;
        const char* logged;  // the file named, inside the package; "" for the folder's
    };
    const std::vector<Case> cases = {
        {"missing", {}, "Audio/Nothing", ""},
        {"garbage WAV",
         {{"Audio/Broken.wav", Bytes("not a sound at all")}},
         "Audio/Broken",
         "Audio/Broken.wav"},
        {"truncated WAV",
         {{"Audio/Broken.wav",
           [] {
               auto wav = Wav(100);
               // Wav(100) has 44 header bytes and 200 bytes of samples. Cutting at 60 keeps the
               // header whole but leaves only 16 of the sample bytes it promises.
               wav.resize(60);
               return wav;
           }()}},
         "Audio/Broken",
         "Audio/Broken.wav"},
        {"garbage MP3",
         {{"Audio/Broken.mp3", Bytes("ID3garbage, no frames")}},
         "Audio/Broken",
         "Audio/Broken.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one log and one backend, so both are emptied to let the counts below
        // belong to a single case.
        log.ClearCapture();
        audio.Clear();
        auto files = c.files;
        files["Prefabs/Speaker.json"] = Bytes(std::string(R"({"name": "Speaker", "components":
            [{"type": "AudioSource", "clip": ")") +
                                              c.clip + R"("}]})");
        // Packages from earlier cases stay mounted, so the newest one has to win for both the
        // template and the clip. In the MP3 case two older packages still hold an
        // Audio/Broken.wav, and the error must name the new MP3 all the same.
        resources.Mount(c.what, files);
        for (int i = 0; i < 2; ++i) {
            eng::Ref<eng::GameObject> speaker;
            ASSERT_NO_THROW(speaker = eng::Instantiate(world, "Prefabs/Speaker"));
            const auto source = speaker->GetComponent<eng::AudioSource>();
            ASSERT_TRUE(source);
            EXPECT_EQ(source->clip, nullptr);
            EXPECT_FALSE(source->isPlaying());
        }
        EXPECT_TRUE(audio.played().empty());
        std::size_t mentions = 0;
        // A file in a package is named as package:path, for example "garbage
        // WAV:Audio/Broken.wav". For the missing clip the expected name is the path in the
        // resource folder, with the .mp3 extension.
        const std::string file = *c.logged != 0 ? std::string(c.what) + ":" + c.logged
                                                : (resources.root() / "Audio/Nothing.mp3").string();
        for (const auto& line : log.Lines()) {
            if (line.level == eng::LogLevel::Error && line.text.find(file) != std::string::npos) {
                ++mentions;
            }
        }
        EXPECT_EQ(mentions, 1u) << "expected one error naming " << file;
    }
}

TEST_F(AudioSources, PlayOnAwakeStartsWhenTheObjectIsLive) {
    auto object = world.CreateObject("Menu");
    object->SetActive(false);
    auto source = object->AddComponent<eng::AudioSource>();
    source->clip = resources.RequireClip("Audio/Music");
    source->loop = true;
    EXPECT_FALSE(audio.Played("Music"));
    object->SetActive(true);
    EXPECT_TRUE(audio.Played("Music"));
    EXPECT_TRUE(source->isPlaying());
}

// One source drives one sound at a time: the second Play has to stop the looping Music when it
// starts Win, and it takes loop as it stands at that call.
TEST_F(AudioSources, PlayingAnotherClipStopsTheFirst) {
    auto source = Source("Audio/Music", true, false);
    source->Play();
    source->loop = false;
    source->clip = resources.RequireClip("Audio/Win");
    source->Play();
    EXPECT_EQ(audio.stopped(), std::deque<std::string>{"Music"});
    EXPECT_EQ(audio.Playing(), std::vector<std::string>{"Win"});
    EXPECT_FALSE(audio.played().back().loop);
}

TEST_F(AudioSources, StopEndsIt) {
    auto source = Source("Audio/Music", true, false);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.stopped(), std::deque<std::string>{"Music"});
    source->Stop();  // already stopped: nothing more recorded
    EXPECT_EQ(audio.stopped().size(), 1u);
}

// Win lasts 0.5 s and a frame 0.1 s. After three frames it has played for 0.3 s and goes on; after
// six, at 0.6 s, it is over.
TEST_F(AudioSources, OneShotEndsAfterItsLengthInGameTime) {
    auto source = Source("Audio/Win", false, false);
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.stopped().empty());  // it ended; nobody stopped it
}

TEST_F(AudioSources, LoopingClipOutlastsItsLength) {
    auto source = Source("Audio/Win", true, false);
    source->Play();
    // Two seconds, four times the length of the clip.
    Frames(20);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSources, HidingOrDestroyingThePlayerStopsIt) {
    auto hidden = Source("Audio/Music", true, true);
    EXPECT_TRUE(hidden->isPlaying());
    hidden->gameObject().SetActive(false);
    EXPECT_FALSE(hidden->isPlaying());
    hidden->gameObject().SetActive(true);  // plays on awake again
    EXPECT_TRUE(hidden->isPlaying());
    EXPECT_EQ(audio.PlayCount("Music"), 2u);

    // Music from the first source is still looping, so the list below also shows that destroying
    // one player leaves the other's sound alone.
    auto destroyed = Source("Audio/Win", true, true);
    world.Destroy(destroyed->gameObjectRef());
    Frames(1);
    EXPECT_EQ(audio.Playing(), std::vector<std::string>{"Music"});
}

TEST_F(AudioSources, WithoutClipNothingPlays) {
    auto source = world.CreateObject("Empty")->AddComponent<eng::AudioSource>();
    source->Play();
    EXPECT_TRUE(audio.played().empty());
    EXPECT_FALSE(source->isPlaying());
}

// This world is given no AudioBackend, so Play and Stop have to cope without one.
TEST(AudioSourceWithoutBackend, StaysSilent) {
    eng::World world;
    eng::RegisterAudioComponents(world.registry());
    auto source = world.CreateObject("Speaker")->AddComponent<eng::AudioSource>();
    source->clip = std::make_shared<eng::AudioClip>("Beep", 1000, 1, std::vector<std::int16_t>(10));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
}

// The clip is 10 samples at 1000 Hz, only 0.01 s, but without a clock it cannot run out and needs
// a stop to end. Both plays use the same clip and still get channels of their own.
TEST(SilentAudio, WithoutATimeSourceClipsPlayUntilStopped) {
    eng::SilentAudio audio;
    const auto clip =
        std::make_shared<eng::AudioClip>("Beep", 1000, 1, std::vector<std::int16_t>(10));
    const auto a = audio.Play(clip, false, 1);
    const auto b = audio.Play(clip, false, 0.25f);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.IsPlaying(a));
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_EQ(audio.stopped(), (std::deque<std::string>{"Beep", "Beep"}));
    EXPECT_EQ(audio.PlayCount("Beep"), 2u);
    EXPECT_FALSE(audio.IsPlaying({}));
    EXPECT_FALSE(audio.Play(nullptr, false, 1));
}

// Hours of headless play: the history is bounded and ended sounds are forgotten, while music
// started long ago still plays and still stops.
TEST(SilentAudio, LongPlayKeepsABoundedHistoryAndTheMusicStillStops) {
    double now = 0;
    eng::SilentAudio audio([&] { return now; });
    const auto click =
        std::make_shared<eng::AudioClip>("Click", 1000, 1, std::vector<std::int16_t>(100));
    const auto music =
        std::make_shared<eng::AudioClip>("Music", 1000, 1, std::vector<std::int16_t>(100));
    const auto song = audio.Play(music, true, 1);
    // Each click lasts 0.1 s and the clock moves on by a whole second, so one is over before the
    // next begins. After three times the limit the song is far older than the kept history, so
    // playing and stopping it cannot depend on its record there.
    const std::size_t clicks = 3 * eng::SilentAudio::kHistoryLimit;
    eng::AudioChannel last;
    for (std::size_t i = 0; i < clicks; ++i) {
        last = audio.Play(click, false, 1);
        now += 1;
    }
    EXPECT_EQ(audio.played().size(), eng::SilentAudio::kHistoryLimit);
    EXPECT_EQ(audio.played().back().channel, last);
    EXPECT_EQ(audio.Playing(), (std::vector<std::string>{"Music"}));
    EXPECT_TRUE(audio.IsPlaying(song));
    audio.Stop(song);
    EXPECT_FALSE(audio.IsPlaying(song));
    EXPECT_EQ(audio.stopped(), (std::deque<std::string>{"Music"}));
    const auto next = audio.Play(click, false, 1);
    EXPECT_TRUE(audio.IsPlaying(next));
    audio.Stop(next);
    // Stopping also marks the entry in the play history, besides adding the name to the stopped
    // list.
    EXPECT_TRUE(audio.played().back().stopped);
}

}  // namespace
