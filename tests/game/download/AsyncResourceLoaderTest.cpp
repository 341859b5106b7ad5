/*
 * Runs AsyncResourceLoader against a local HTTP server, or against scripted requests where only
 * the outgoing request matters. Texts, packages, pictures and sounds are each downloaded, decoded,
 * announced to completion handlers and handed to the awaiting caller. Failures split in two: texts
 * and packages complete with an empty result, while pictures and sounds fail the operation with an
 * error. Routes are set before the server starts, and a gate holds back answers where a test needs
 * a request to stay unfinished.
 */
#include "game/content/AsyncResourceLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "tests/PngChunk.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/data/ResourcePackageWriter.h"
#include "engine/net/FakeWebRequests.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/download/DownloadWorld.h"
#include "tests/game/download/TestAssets.h"
#include "tools/devservices/SharePicture.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Owns the server, the world and the list of recorded events. Members are destroyed in reverse
// order, so the world goes before the server, and the server before the gate its handlers may wait
// on.
class AsyncResourceLoaderTest : public ::testing::Test {
  protected:
    void TearDown() override { gate.Open(); }  // let held handlers finish before the server stops

    // The handler runs after this function has returned, so it keeps its own copy of the bytes.
    // The type is kept as a bare pointer and must outlive the server; the callers pass literals.
    void Serve(const std::string& path, std::vector<std::uint8_t> bytes, const char* type) {
        server.Routes().Get(path, [bytes = AsText(bytes), type](const httplib::Request&,
                                                                httplib::Response& response) {
            response.set_content(bytes, type);
        });
    }

    // Records every completion event as "name" and the kind of its sender.
    std::shared_ptr<AsyncResourceLoader> MakeLoader() {
        auto loader = std::make_shared<AsyncResourceLoader>(t.world);
        loader->AddResourceLoadingCompleted(
            [this](const DownloadedResource& sender, const ResourceLoadCompletedEventArgs& args) {
                // The number is the position of the sender's alternative in the variant: 1 for a
                // text, 2 for a picture, 3 for a sound and 4 for a package.
                events.push_back(args.ResourceName + " #" + std::to_string(sender.index()));
                // Also goes to the log, where its order against the caller's own line can be
                // checked.
                t.log.Info("event " + args.ResourceName);
            });
        return loader;
    }

    eng::test::Gate gate;
    eng::test::LocalHttpServer server;
    DownloadWorld t;
    std::vector<std::string> events;
};

// Awaits a download and logs its result. The task is taken by value so that it lives in the
// coroutine's frame; the log is a reference and must outlive the routine.
eng::Task<> LogWhatArrives(eng::Task<std::optional<std::string>> download, eng::Log& log) {
    const std::optional<std::string> text = co_await download;
    log.Info("caller " + text.value_or("(nothing)"));
}

TEST_F(AsyncResourceLoaderTest, TextArrivesAfterTheEventThatCarriesItAsTheName) {
    Serve("/LevelConfig.json", {'{', '}'}, "application/json");
    server.Start();
    auto loader = MakeLoader();

    // Started as a routine, so that the waiting caller writes its own line as soon as it resumes.
    // The event line must come before it.
    t.world.StartRoutine(
        LogWhatArrives(loader->LoadHandle(server.Url("/LevelConfig.json")), t.log));
    t.Settle();

    ASSERT_EQ(t.log.Lines().size(), 2u);
    EXPECT_EQ(t.log.Lines()[0].text, "event {}");
    EXPECT_EQ(t.log.Lines()[1].text, "caller {}");
    EXPECT_THAT(events, ElementsAre("{} #1"));  // the text itself is the sender
    EXPECT_FALSE(loader->isProgressing());
    EXPECT_FLOAT_EQ(loader->DownloadProgress(), -1.0f);
}

TEST_F(AsyncResourceLoaderTest, AFailedTextIsEmptyAndLogsNothing) {
    server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("no such resource", "text/plain");
    });
    server.Start();
    auto loader = MakeLoader();

    // One URL cannot be reached and the other answers 404; both must look the same to the caller.
    for (const std::string& url : {UnreachableUrl("/LevelConfig.json"), server.Url("/missing")}) {
        const auto text = t.Await(loader->LoadHandle(url));
        // The outer value says that the operation finished, the inner optional whether a text
        // arrived. A failed text finishes normally with nothing inside.
        ASSERT_TRUE(text.value.has_value()) << url << ": " << text.error;
        EXPECT_EQ(*text.value, std::nullopt) << url;
        EXPECT_TRUE(loader->isProgressing()) << url;  // only a success ends the progress
    }
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(t.log.Lines(), IsEmpty());
    EXPECT_FLOAT_EQ(loader->DownloadProgress(), -1.0f);  // the request itself is gone
}

TEST_F(AsyncResourceLoaderTest, OnlyThePackageRequestGetsTheShortTimeout) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    // The reference is taken before the pointer is moved into the world. Moving a unique_ptr
    // leaves the object where it is, so the recorded requests can still be read.
    eng::FakeWebRequests& requests = *fake;
    DownloadWorld scripted(std::move(fake));
    auto loader = std::make_shared<AsyncResourceLoader>(scripted.world);
    // The results are ignored here; the order of these four calls fixes the indices used below.
    scripted.Await(loader->LoadHandle("http://content/a.json"));
    scripted.Await(loader->LoadBundle("http://content/a.pkg"));
    scripted.Await(loader->LoadTexture2D("http://content/a.png"));
    scripted.Await(loader->LoadAudio("http://content/a.wav", AudioType::WAV));

    ASSERT_EQ(requests.Requests().size(), 4u);
    // A default-constructed request supplies the expected values, so the test follows a change of
    // the defaults. The package request at index 1 is the exception, with 4 seconds.
    const eng::HttpRequest defaults;
    EXPECT_EQ(requests.Requests()[0].request.timeoutSeconds, defaults.timeoutSeconds);
    EXPECT_EQ(requests.Requests()[1].request.timeoutSeconds, 4.0);
    EXPECT_EQ(requests.Requests()[2].request.timeoutSeconds, defaults.timeoutSeconds);
    EXPECT_EQ(requests.Requests()[3].request.timeoutSeconds, defaults.timeoutSeconds);
    for (const auto& recorded : requests.Requests()) {
        EXPECT_EQ(recorded.request.method, eng::HttpMethod::Get);
        EXPECT_EQ(recorded.request.connectTimeoutSeconds, defaults.connectTimeoutSeconds);
    }
}

// The limits travel with the request as maxBodyBytes. Indices follow the call order: text,
// package, picture, sound. The final check keeps the text limit at or below 1 MiB.
TEST_F(AsyncResourceLoaderTest, EachKindOfAnswerHasItsOwnSizeLimit) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    eng::FakeWebRequests& requests = *fake;
    DownloadWorld scripted(std::move(fake));
    auto loader = std::make_shared<AsyncResourceLoader>(scripted.world);
    scripted.Await(loader->LoadHandle("http://content/a.json"));
    scripted.Await(loader->LoadBundle("http://content/a.pkg"));
    scripted.Await(loader->LoadTexture2D("http://content/a.png"));
    scripted.Await(loader->LoadAudio("http://content/a.wav", AudioType::WAV));

    ASSERT_EQ(requests.Requests().size(), 4u);
    EXPECT_EQ(requests.Requests()[0].request.maxBodyBytes, AsyncResourceLoader::kMaxTextBytes);
    EXPECT_EQ(requests.Requests()[1].request.maxBodyBytes, eng::ResourcePackage::kMaxPackageBytes);
    EXPECT_EQ(requests.Requests()[2].request.maxBodyBytes, AsyncResourceLoader::kMaxPictureBytes);
    EXPECT_EQ(requests.Requests()[3].request.maxBodyBytes, AsyncResourceLoader::kMaxSoundBytes);
    EXPECT_LE(AsyncResourceLoader::kMaxTextBytes, 1u << 20) << "configuration documents are small";
}

TEST_F(AsyncResourceLoaderTest, AnEndlessAnswerEndsAtItsLimitAndTheTextFallsBack) {
    // Written on the server's thread and read by the test, hence atomic.
    std::atomic<std::size_t> sent = 0;
    server.Routes().Get("/endless.json", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json",
                                              [&](std::size_t, httplib::DataSink& sink) {
                                                  const std::string chunk(64 * 1024, ' ');
                                                  sent += chunk.size();
                                                  // The provider does not signal an end, so the answer
                                                  // goes on in 64 KiB chunks until a write fails
                                                  // because the client has closed the connection.
                                                  return sink.write(chunk.data(), chunk.size());
                                              });
    });
    server.Start();
    auto loader = MakeLoader();

    const auto text = t.Await(loader->LoadHandle(server.Url("/endless.json")));
    ASSERT_TRUE(text.value.has_value()) << text.error;
    EXPECT_EQ(*text.value, std::nullopt);
    EXPECT_THAT(events, IsEmpty());
    // The server stops being read soon after the limit (what sockets buffer aside).
    EXPECT_LT(sent.load(), AsyncResourceLoader::kMaxTextBytes + (32u << 20));
}

TEST_F(AsyncResourceLoaderTest, APackageSlowerThanFourSecondsIsAConnectionErrorAndEmpty) {
    server.Routes().Get("/slow.pkg", [&](const httplib::Request&, httplib::Response& response) {
        // The gate stays shut until TearDown, so the answer cannot arrive in time and the test
        // runs for about the four seconds of the timeout.
        gate.Wait();
        response.set_content(AsText(eng::ResourcePackageWriter().Write()),
                             "application/octet-stream");
    });
    server.Start();
    auto loader = MakeLoader();

    const auto package = t.Await(loader->LoadBundle(server.Url("/slow.pkg")));

    ASSERT_TRUE(package.value.has_value()) << package.error;
    // Unlike a picture, a package that fails still completes the operation, with a null pointer
    // and a logged error. The request handle is also reset and no event is raised.
    EXPECT_EQ(*package.value, nullptr);
    EXPECT_TRUE(t.LoggedError("timed out"));
    EXPECT_EQ(loader->requestCache(), eng::kNoRequest);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AsyncResourceLoaderTest, APackageArrivesCheckedAndNamedAfterItsFile) {
    Serve("/packages/chapter2.pkg",
          eng::ResourcePackageWriter()
              .Add("Config/Chapter2.json", std::string(R"({"levels": 10})"))
              .Add("Texture/Chapter2/Cover.png", MakePng(4, 4))
              .Write(),
          "application/octet-stream");
    server.Start();
    auto loader = MakeLoader();

    // The query belongs to the URL but not to the name: "chapter2.pkg?v=3" gives "chapter2".
    const auto package = t.Await(loader->LoadBundle(server.Url("/packages/chapter2.pkg?v=3")));

    ASSERT_TRUE(package.value.has_value()) << package.error;
    ASSERT_NE(*package.value, nullptr);
    EXPECT_EQ((*package.value)->name(), "chapter2");
    EXPECT_THAT(events, ElementsAre("chapter2 #4"));
    (*package.value)->Mount(t.resources);
    // Once mounted, the entries are found by path without extension, like other resources.
    EXPECT_EQ(t.resources.RequireText("Config/Chapter2"), R"({"levels": 10})");
    EXPECT_EQ(t.resources.RequireSprite("Texture/Chapter2/Cover")->width(), 4);
}

TEST_F(AsyncResourceLoaderTest, APackageWithAPathOutOfTheResourcesIsRefused) {
    const std::string evil = R"({"owned": true})";
    // The entry's offset and size match the payload, so the path that climbs out with ".." is what
    // causes the refusal. The log must quote that path.
    Serve("/evil.pkg",
          RawPackage(R"({"entries":[{"path":"../../settings.json","offset":0,"size":)" +
                         std::to_string(evil.size()) + "}]}",
                     evil),
          "application/octet-stream");
    server.Start();
    auto loader = MakeLoader();

    const auto package = t.Await(loader->LoadBundle(server.Url("/evil.pkg")));

    ASSERT_TRUE(package.value.has_value()) << package.error;
    EXPECT_EQ(*package.value, nullptr);
    EXPECT_TRUE(t.LoggedError("\"../../settings.json\""));
    EXPECT_TRUE(t.LoggedError("leaves the resources folder"));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AsyncResourceLoaderTest, APictureArrivesDecodedAndNamedAfterItsFile) {
    Serve("/Texture/Cat.png", MakePng(5, 3), "image/png");
    server.Start();
    auto loader = MakeLoader();

    // A PNG of 5 x 3 has different sides, so swapped width and height would show.
    const auto sprite = t.Await(loader->LoadTexture2D(server.Url("/Texture/Cat.png")));

    ASSERT_TRUE(sprite.value.has_value()) << sprite.error;
    EXPECT_EQ((*sprite.value)->name(), "Cat");
    EXPECT_EQ((*sprite.value)->width(), 5);
    EXPECT_EQ((*sprite.value)->height(), 3);
    EXPECT_THAT(events, ElementsAre("Cat #2"));
}

TEST_F(AsyncResourceLoaderTest, ABrokenPictureFailsTheOperationForTheCaller) {
    server.Routes().Get("/gone.png", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
    });
    Serve("/notapicture.png", {'h', 'e', 'l', 'l', 'o'}, "image/png");
    server.Start();
    auto loader = MakeLoader();

    // Three ways to fail: an HTTP error status, a host that cannot be reached, and bytes that
    // arrive but are no picture. Each leaves the value unset and puts the URL's path in the error.
    const auto gone = t.Await(loader->LoadTexture2D(server.Url("/gone.png")));
    const auto unreachable = t.Await(loader->LoadTexture2D(UnreachableUrl("/cat.png")));
    const auto notAPicture = t.Await(loader->LoadTexture2D(server.Url("/notapicture.png")));

    EXPECT_FALSE(gone.value.has_value());
    EXPECT_THAT(gone.error, HasSubstr("/gone.png failed: HTTP 404"));
    EXPECT_TRUE(t.LoggedError("HTTP 404"));
    EXPECT_FALSE(unreachable.value.has_value());
    EXPECT_THAT(unreachable.error, HasSubstr("/cat.png failed"));
    EXPECT_FALSE(notAPicture.value.has_value());
    EXPECT_THAT(notAPicture.error, HasSubstr("/notapicture.png failed: not a picture"));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AsyncResourceLoaderTest, APictureClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // A 2 x 2 picture whose header claims 10000 x 10000 pixels: 400 MB once decoded.
    std::vector<std::uint8_t> huge = MakePng(2, 2);
    // In a PNG the width starts at byte 16 and the height at byte 20, both as four bytes with the
    // highest first. Setting the lower two bytes to 0x27 0x10 gives 0x2710, which is 10000; the
    // upper two are already zero for a side of 2.
    for (const std::size_t at : {16u, 20u}) {
        huge[at + 2] = 0x27;
        huge[at + 3] = 0x10;
    }
    // The header chunk starts at byte 8, after the signature. Its checksum covers the changed
    // bytes, so it is recomputed; otherwise the picture could be refused as damaged rather than
    // for its size.
    pngtest::FixChunkCrc(huge, 8);
    Serve("/huge.png", huge, "image/png");
    Serve("/share.jpg", AsBytes(devservices::MakeSharePictureJpeg()), "image/jpeg");
    server.Start();
    auto loader = MakeLoader();

    const auto refused = t.Await(loader->LoadTexture2D(server.Url("/huge.png")));
    // An ordinary JPEG from the same server must still load, which shows that the size check does
    // not turn away normal pictures and that PNG is not the only format accepted.
    const auto jpeg = t.Await(loader->LoadTexture2D(server.Url("/share.jpg")));

    EXPECT_FALSE(refused.value.has_value());
    EXPECT_THAT(refused.error,
                HasSubstr("a picture of 10000 x 10000 pixels is larger than allowed"));
    ASSERT_TRUE(jpeg.value.has_value()) << jpeg.error;
    EXPECT_EQ((*jpeg.value)->width(), 128);
    EXPECT_THAT(events, ElementsAre("share #2"));
}

TEST_F(AsyncResourceLoaderTest, ASoundArrivesDecodedAndAFailedOneFailsTheOperation) {
    // Includes a negative sample, so the comparison also checks that signs survive the decoding.
    const std::vector<std::int16_t> samples = {0, 200, -200, 400};
    Serve("/Audio/Meow.wav", MakeWav(samples), "audio/wav");
    server.Start();
    auto loader = MakeLoader();

    const auto clip = t.Await(loader->LoadAudio(server.Url("/Audio/Meow.wav"), AudioType::WAV));
    // No route exists for this file, so the server answers 404. A failed sound leaves the value
    // unset, as a failed picture does, and raises no event.
    const auto missing = t.Await(loader->LoadAudio(server.Url("/Audio/Bark.wav"), AudioType::WAV));

    ASSERT_TRUE(clip.value.has_value()) << clip.error;
    EXPECT_EQ((*clip.value)->name(), "Meow");
    EXPECT_EQ((*clip.value)->samples(), samples);
    EXPECT_FALSE(missing.value.has_value());
    EXPECT_THAT(missing.error, HasSubstr("Bark.wav failed: HTTP 404"));
    EXPECT_THAT(events, ElementsAre("Meow #3"));
}

TEST_F(AsyncResourceLoaderTest, ProgressIsKnownOnlyWhileTheLastRequestRuns) {
    const std::string half(4096, 'a');
    server.Routes().Get("/slow.txt", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(half.size() * 2, "text/plain",
                                      [&](size_t offset, size_t, httplib::DataSink& sink) {
                                          // The first call sends bytes 0 to 4095 of 8192; the next
                                          // starts at offset 4096 and waits at the gate. Progress
                                          // therefore stays partway until the test opens it.
                                          if (offset >= half.size()) {
                                              gate.Wait();
                                          }
                                          return sink.write(half.data(), half.size());
                                      });
    });
    server.Start();
    auto loader = MakeLoader();
    EXPECT_FLOAT_EQ(loader->DownloadProgress(), -1.0f);

    Awaited<std::optional<std::string>> text;
    // Started without waiting for the end, because the test has to look at the progress while the
    // request is still running.
    t.world.StartRoutine(AwaitInto(loader->LoadHandle(server.Url("/slow.txt")), text));
    t.StepUntil([&] { return loader->DownloadProgress() > 0.0f; });
    const float partway = loader->DownloadProgress();
    // The value is read before the gate opens. Opening first would let the download finish, and
    // progress would fall back to -1, the value for no running request.
    gate.Open();
    t.StepUntil([&] { return text.done; });

    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    ASSERT_TRUE(text.value.has_value());
    EXPECT_EQ(text.value->value_or("").size(), half.size() * 2);
    EXPECT_FLOAT_EQ(loader->DownloadProgress(), -1.0f);
}

TEST_F(AsyncResourceLoaderTest, ARemovedHandlerHearsNothingMore) {
    Serve("/a.txt", {'a'}, "text/plain");
    server.Start();
    auto loader = std::make_shared<AsyncResourceLoader>(t.world);
    std::vector<std::string> heard;
    // The returned token identifies this handler and is needed to remove it later.
    const auto first = loader->AddResourceLoadingCompleted(
        [&](const DownloadedResource&, const ResourceLoadCompletedEventArgs& args) {
            heard.push_back("first " + args.ResourceName);
        });
    loader->AddResourceLoadingCompleted(
        [&](const DownloadedResource&, const ResourceLoadCompletedEventArgs& args) {
            heard.push_back("second " + args.ResourceName);
        });

    t.Await(loader->LoadHandle(server.Url("/a.txt")));
    loader->RemoveResourceLoadingCompleted(first);
    t.Await(loader->LoadHandle(server.Url("/a.txt")));

    // Handlers are called in the order they were added. The first hears one download, the second
    // both. The name is "a" because a text event carries the text itself.
    EXPECT_THAT(heard, ElementsAre("first a", "second a", "second a"));
}

// The query and fragment are cut first, then only the last extension, so "archive.tar.gz" gives
// "archive.tar". A leading dot does not start an extension, and a URL ending in a slash has no
// last part, so the whole URL is returned.
TEST(ResourceNameFromUrl, IsTheLastPathPartWithoutItsExtension) {
    EXPECT_EQ(ResourceNameFromUrl("http://host/Texture/Cat.png"), "Cat");
    EXPECT_EQ(ResourceNameFromUrl("http://host/p/chapter2.pkg?v=3#top"), "chapter2");
    EXPECT_EQ(ResourceNameFromUrl("http://host/p/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(ResourceNameFromUrl("http://host/p/.hidden"), ".hidden");
    EXPECT_EQ(ResourceNameFromUrl("http://host/p/"), "http://host/p/");
}

}  // namespace
}  // namespace game::test
