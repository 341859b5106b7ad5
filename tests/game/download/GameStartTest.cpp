/*
 * Checks how GameStart fills maxLevelNum and mapConfig from two JSON documents on the configured
 * content host, and when it turns to the local copies instead. A test sets content_host, adds the
 * component and steps frames until its two independent routines have ended. The dev services cover
 * real HTTP, HTTPS and injected faults, a scripted server covers odd documents, and
 * FakeWebRequests covers timing. A failed download leads to the fallback, whereas a delivered but
 * unusable document ends its routine with a logged error. The closing tests call the two parsing
 * functions directly.
 */
#include "game/content/GameStart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/FakeWebRequests.h"
#include "game/content/ConfigDocuments.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/download/DownloadWorld.h"
#include "tests/game/download/TestAssets.h"
#include "tools/devservices/DevServices.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// CountInfo compares whole lines, so the spacing in these texts matters, including the double
// spaces. The next two are prefixes, which the log follows directly with the downloaded document.
constexpr const char* kNoNetConfig = "netConfig is null , load local";
constexpr const char* kLevelLine = "level  config :  Download completed.";
constexpr const char* kMapLine = "Map  config :  Download completed.";
// What the dev services answer for the level configuration.
constexpr const char* kServedLevelConfig = "{\n  \"max_level_num\": 80\n}";

// A std::map iterates in key order, so expected lists must be alphabetical, whatever the order in
// the document.
std::vector<std::string> Keys(const std::map<std::string, eng::Json>& members) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : members) {
        keys.push_back(key);
    }
    return keys;
}

// The real dev services on free ports, in this process.
class ConfigFromDevServices : public ::testing::Test {
  protected:
    std::unique_ptr<devservices::DevServices> StartServices(std::vector<std::string> faults = {}) {
        devservices::DevServicesConfig config;
        // Port 0 lets the system pick a free port, so the real numbers have to be read from
        // HttpPort and HttpsPort once the services exist.
        config.httpPort = 0;
        config.httpsPort = 0;
        config.dataDir = folder.Path() / "devservices";
        config.faults = std::move(faults);
        config.logRequests = false;
        return std::make_unique<devservices::DevServices>(config);
    }

    static std::string Http(const devservices::DevServices& services) {
        return "http://127.0.0.1:" + std::to_string(services.HttpPort());
    }

    // "Main Camera" with a GameStart added by code, as the start screen does; frames until both
    // configuration routines have ended.
    static eng::Ref<GameStart> RunGameStart(DownloadWorld& t, const std::string& contentHost) {
        // Set before any frame runs, since the component builds its URLs from this setting.
        t.settings.Set("content_host", contentHost);
        auto gameStart = t.world.CreateObject("Main Camera")->AddComponent<GameStart>();
        // Settle steps one frame unconditionally. Before Start has run there is no request and no
        // routine, so waiting for both to reach zero would otherwise end at once.
        t.Settle();
        return gameStart;
    }

    // A fixture member outlives the locals of the test body, so the folder is still there while
    // the services use it.
    eng::test::TemporaryFolder folder;
};

TEST_F(ConfigFromDevServices, BothDocumentsAreDownloadedAndParsed) {
    const auto services = StartServices();
    DownloadWorld t;
    const auto gameStart = RunGameStart(t, Http(*services));

    EXPECT_EQ(GameStart::instance, gameStart);
    EXPECT_EQ(gameStart->levelConfigUrl,
              Http(*services) + "/resource/Snugglefill/Resources/LevelConfig.json");
    EXPECT_EQ(gameStart->mapConfigUrl,
              Http(*services) + "/resource/Snugglefill/Resources/map.json");
    EXPECT_EQ(gameStart->maxLevelNum, 80);
    EXPECT_EQ(gameStart->mapConfig.at("chapter_count"), 8);
    EXPECT_EQ(gameStart->mapConfig.at("chapter_names").size(), 8u);
    // The level document is short enough to match the whole line, while the map line is checked by
    // its beginning. Together with the total of two lines, this shows that nothing else was
    // logged.
    EXPECT_EQ(t.CountInfo(std::string(kLevelLine) + kServedLevelConfig), 1u);
    EXPECT_TRUE(t.Logged(std::string(kMapLine) + "{\n  \"version\": 1", eng::LogLevel::Info));
    EXPECT_EQ(t.CountInfo(kNoNetConfig), 0u);
    EXPECT_EQ(t.log.Lines().size(), 2u);
}

class FailingContentServer : public ConfigFromDevServices,
                             public ::testing::WithParamInterface<const char*> {};

// The two routines fall back separately, hence two notices. The values tell the sources apart: the
// dev services would give 80 levels, the local copy gives 64.
TEST_P(FailingContentServer, BothFallBackToTheGamesOwnCopies) {
    const auto services = StartServices({GetParam()});
    DownloadWorld t;
    const auto gameStart = RunGameStart(t, Http(*services));

    EXPECT_EQ(t.CountInfo(kNoNetConfig), 2u);
    EXPECT_EQ(gameStart->maxLevelNum, 64);  // tests/fixtures/download/Config/LevelConfig.json
    EXPECT_THAT(Keys(gameStart->mapConfig),
                ElementsAre("chapters", "levels_per_chapter", "source"));
    EXPECT_EQ(gameStart->mapConfig.at("source"), "local");
    EXPECT_EQ(t.log.Lines().size(), 2u);  // a failed text download logs nothing of its own
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingContentServer,
                         ::testing::Values("content=refuse", "content=http500"));

TEST_F(ConfigFromDevServices, AnUnreachableServerFallsBackToo) {
    DownloadWorld t;
    // The host is passed without a path because GameStart appends the document paths itself.
    const auto gameStart = RunGameStart(t, UnreachableUrl(""));
    EXPECT_EQ(t.CountInfo(kNoNetConfig), 2u);
    EXPECT_EQ(gameStart->maxLevelNum, 64);
    EXPECT_EQ(gameStart->mapConfig.at("source"), "local");
}

TEST_F(ConfigFromDevServices, HttpsWorksWithTheTestCaAndFailsWithoutIt) {
    const auto services = StartServices();
    const std::string https = "https://127.0.0.1:" + std::to_string(services->HttpsPort());
    eng::CurlWebRequests::Options withCa;
    withCa.extraCaFile = services->Certificates().caCertificate;

    // The same services are used twice, and the extra CA file is the one difference between the
    // two worlds.
    DownloadWorld trusting(std::make_unique<eng::CurlWebRequests>(withCa));
    const auto trusted = RunGameStart(trusting, https);
    EXPECT_EQ(trusted->maxLevelNum, 80);
    EXPECT_EQ(trusting.CountInfo(kNoNetConfig), 0u);
    EXPECT_EQ(trusting.CountInfo(std::string(kLevelLine) + kServedLevelConfig), 1u);

    // A certificate that cannot be verified counts as a failed download, so it ends like an
    // unreachable server, with two notices and the local 64 levels.
    DownloadWorld doubting;  // the system's authorities only
    const auto refused = RunGameStart(doubting, https);
    EXPECT_EQ(doubting.CountInfo(kNoNetConfig), 2u);
    EXPECT_EQ(refused->maxLevelNum, 64);
}

// A content server whose two documents the test sets.
class ScriptedContentServer : public ::testing::Test {
  protected:
    ScriptedContentServer() {
        // The handler keeps a pointer to the member and reads it anew for every request, so a
        // document replaced later by Set is what the next download gets. It runs on a server
        // thread, which is why it takes the lock.
        const auto answer = [this](const std::string* document) {
            return [this, document](const httplib::Request&, httplib::Response& response) {
                const std::lock_guard lock(mutex);
                response.set_content(*document, "application/json");
            };
        };
        // Both routes are in place before the server starts.
        server.Routes().Get(GameStart::kLevelConfigPath, answer(&levelConfig));
        server.Routes().Get(GameStart::kMapConfigPath, answer(&mapConfig));
        server.Start();
    }

    // Documents must be changed through here, because a server thread may be reading them at the
    // same moment.
    void Set(std::string& document, std::string text) {
        const std::lock_guard lock(mutex);
        document = std::move(text);
    }

    eng::Ref<GameStart> Run() {
        t.settings.Set("content_host", server.Url(""));
        auto gameStart = t.world.CreateObject("Main Camera")->AddComponent<GameStart>();
        t.Settle();
        return gameStart;
    }

    // The order of these members matters. Destruction runs backwards, so the world goes first,
    // then the server, and last the documents and the mutex that its handlers use.
    std::mutex mutex;
    std::string levelConfig = R"({"max_level_num": 80})";
    std::string mapConfig = R"({"first": 1, "second": 2})";
    eng::test::LocalHttpServer server;
    DownloadWorld t;
};

struct LevelNumberCase {
    const char* document;
    int expected;
};

class MaxLevelNum : public ScriptedContentServer,
                    public ::testing::WithParamInterface<LevelNumberCase> {};

// The log must contain the document exactly as served, so the case "80" in quotes is logged with
// its quotes although it is read as the number 80.
TEST_P(MaxLevelNum, ANumberOrItsDigitsGiveTheLevelCount) {
    Set(levelConfig, GetParam().document);
    const auto gameStart = Run();
    EXPECT_EQ(gameStart->maxLevelNum, GetParam().expected);
    EXPECT_EQ(t.CountInfo(std::string(kLevelLine) + GetParam().document), 1u);
}

// The last case shows that other members, even of another type, are ignored.
INSTANTIATE_TEST_SUITE_P(Values, MaxLevelNum,
                         ::testing::Values(LevelNumberCase{R"({"max_level_num": 80})", 80},
                                           LevelNumberCase{R"({"max_level_num": "80"})", 80},
                                           LevelNumberCase{R"({"x": [], "max_level_num": 7})", 7}));

// The download itself succeeded, so there is no fallback notice. The parse error leaves the
// routine, the world logs it with the routine and object names, and maxLevelNum keeps its initial
// 0. The map routine runs separately and still delivers.
TEST_F(ScriptedContentServer, AFractionEndsTheRoutineLeavesZeroAndTriesNoFallback) {
    Set(levelConfig, R"({"max_level_num": 80.5})");
    const auto gameStart = Run();

    EXPECT_EQ(gameStart->maxLevelNum, 0);
    EXPECT_EQ(t.CountInfo(kNoNetConfig), 0u);
    EXPECT_TRUE(t.LoggedError("GameStart.routine LoadLevelConfig on \"Main Camera\" failed: "));
    EXPECT_TRUE(t.LoggedError("\"max_level_num\" is 80.5, not a 32-bit integer"));
    EXPECT_THAT(Keys(gameStart->mapConfig), ElementsAre("first", "second"));  // unaffected
}

// An array is valid JSON but has no members to store. The error comes before mapConfig is
// assigned, so the map stays empty, and the level count still arrives.
TEST_F(ScriptedContentServer, AMapDocumentThatIsNoObjectKeepsTheEmptyMap) {
    Set(mapConfig, R"(["first", "second"])");
    const auto gameStart = Run();

    EXPECT_TRUE(gameStart->mapConfig.empty());
    EXPECT_TRUE(t.LoggedError("GameStart.routine LoadMapConfig on \"Main Camera\" failed: "));
    EXPECT_TRUE(t.LoggedError("the map configuration must be a JSON object"));
    EXPECT_EQ(gameStart->maxLevelNum, 80);
}

TEST_F(ScriptedContentServer, ALateMapConfigurationReplacesTheFirstAsAWhole) {
    const auto gameStart = Run();
    ASSERT_THAT(Keys(gameStart->mapConfig), ElementsAre("first", "second"));

    Set(mapConfig, R"({"third": {"deep": [3]}})");
    // Runs the loading routine a second time on the same component. The new document is assigned
    // and not merged, so "first" and "second" disappear and "third" alone remains.
    gameStart->StartCoroutine(gameStart->LoadMapConfig());
    t.Settle();

    EXPECT_THAT(Keys(gameStart->mapConfig), ElementsAre("third"));
    EXPECT_EQ(gameStart->mapConfig.at("third").at("deep").at(0), 3);
}

TEST_F(ScriptedContentServer, TheFirstGameStartThatWokeStaysTheInstance) {
    const auto first = Run();
    const auto second = t.world.CreateObject("Other Camera")->AddComponent<GameStart>();
    EXPECT_EQ(GameStart::instance, first);
    // Lets the downloads of the second component finish before the fixture is torn down.
    t.Settle();
}

TEST(GameStart, BothDownloadsAreInFlightAtOnce) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    eng::FakeWebRequests& requests = *fake;
    DownloadWorld t(std::move(fake));
    t.settings.Set("content_host", "http://content");
    eng::HttpResponse level;
    level.outcome = eng::HttpOutcome::Success;
    level.body = R"({"max_level_num": 12})";
    // Copies the successful outcome, so only the body has to be replaced.
    eng::HttpResponse map = level;
    map.body = R"({"m": true})";
    // The delays count polls: the level document is due in frame 3 and the map in frame 5. After
    // frame 3 the level count must be set while the map is still empty, which would fail if one
    // routine waited for the other.
    requests.SetResponse("http://content/resource/Snugglefill/Resources/LevelConfig.json", level,
                         3);
    requests.SetResponse("http://content/resource/Snugglefill/Resources/map.json", map, 5);
    const auto gameStart = t.world.CreateObject("Main Camera")->AddComponent<GameStart>();

    t.Frames(1);  // Start
    // Both requests must be sent in the frame that runs Start, before either has an answer.
    ASSERT_EQ(requests.Requests().size(), 2u);
    EXPECT_EQ(requests.InFlight(), 2u);
    t.Frames(2);
    EXPECT_EQ(gameStart->maxLevelNum, 12);  // the first finishes on its own
    EXPECT_TRUE(gameStart->mapConfig.empty());
    t.Frames(2);
    EXPECT_EQ(gameStart->mapConfig.at("m"), true);
}

struct BadLevelDocument {
    const char* document;
    const char* reason;
};

class ReadMaxLevelNumRefuses : public ::testing::TestWithParam<BadLevelDocument> {};

TEST_P(ReadMaxLevelNumRefuses, NamingTheSourceAndTheProblem) {
    // A try block is used because the message is checked as well as the type. An exception of
    // another type is not caught here and fails the test.
    try {
        ReadMaxLevelNum(GetParam().document, "LevelConfig.json");
        FAIL() << "accepted " << GetParam().document;
    } catch (const eng::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("LevelConfig.json"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ReadMaxLevelNumRefuses,
    ::testing::Values(BadLevelDocument{"{\"max_level_num\": \n", "line 2: not valid JSON"},
                      BadLevelDocument{"[80]", "must be a JSON object"},
                      BadLevelDocument{R"({"max": 80})", "no \"max_level_num\""},
                      BadLevelDocument{R"({"max_level_num": 80.5})", "is 80.5,"},
                      BadLevelDocument{R"({"max_level_num": "eighty"})", "is eighty,"},
                      BadLevelDocument{R"({"max_level_num": " 80"})", "is  80,"},
                      BadLevelDocument{R"({"max_level_num": "+-8"})", "is +-8,"},
                      BadLevelDocument{R"({"max_level_num": 2147483648})", "is 2147483648,"},
                      BadLevelDocument{R"({"max_level_num": true})", "is true,"},
                      BadLevelDocument{R"({"max_level_num": null})", "is null,"},
                      BadLevelDocument{R"({"max_level_num": [80]})", "is [80],"},
                      BadLevelDocument{R"({"max_level_num": 1e400})", "not valid JSON"}));

TEST(ReadMapConfig, KeepsEveryMemberAndRefusesWhatIsNoObject) {
    const auto members = ReadMapConfig(R"({"b": [1, 2], "a": {"x": null}})", "map.json");
    EXPECT_THAT(Keys(members), ElementsAre("a", "b"));
    // The dump has no space after the comma although the input has one, so the member is kept as
    // parsed JSON and not as source text.
    EXPECT_EQ(members.at("b").dump(), "[1,2]");
    // In turn: an array, a plain string, a number too large for a double, and a document that
    // breaks off.
    for (const char* bad : {"[]", "\"map\"", "{\"a\": 1e999}", "{\"a\":"}) {
        EXPECT_THROW(ReadMapConfig(bad, "map.json"), eng::EngineError) << bad;
    }
}

TEST(ReadMaxLevelNum, TakesTheTextFormOfNumbersAndTexts) {
    // The lowest 32-bit integer is accepted, although the same digits without the minus sign are
    // out of range.
    EXPECT_EQ(ReadMaxLevelNum(R"({"max_level_num": -2147483648})", "s"), -2147483648);
    EXPECT_EQ(ReadMaxLevelNum(R"({"max_level_num": 80.0})", "s"), 80);  // written as "80"
    // One plus sign is allowed, unlike "+-8" above, and leading zeros do not change the base, so
    // "0080" is still 80.
    EXPECT_EQ(ReadMaxLevelNum(R"({"max_level_num": "+80"})", "s"), 80);
    EXPECT_EQ(ReadMaxLevelNum(R"({"max_level_num": "0080"})", "s"), 80);
}

}  // namespace
}  // namespace game::test
