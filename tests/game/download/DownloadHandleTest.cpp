/*
 * Checks how a download started through DownloadHandle ends for its caller: which callback hears
 * it, which alternative of DownloadedResource comes back, and whether a failure is an empty value
 * or an error. The tests run in a DownloadWorld, whose frame loop polls the web requests.
 * StartRoutine starts a task wrapped in AwaitInto, and stepping frames carries it on until its
 * Awaited is done. One test holds back answers on a real local server to control their order,
 * while the rest script theirs by URL in FakeWebRequests before handing it to the world.
 */
#include "game/content/DownloadHandle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/ResourcePackageWriter.h"
#include "engine/net/FakeWebRequests.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/download/DownloadWorld.h"
#include "tests/game/download/TestAssets.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The handler keeps a reference to heard but its own copy of who, so the vector must outlive any
// handle that may still call it. For a text download the recorded name is the downloaded text, so
// body "A" heard by "one" becomes "one: A".
OnResourceDownloadedEventHandler Recording(std::vector<std::string>& heard, std::string who) {
    return [&heard, who](const DownloadedResource&, const ResourceLoadCompletedEventArgs& args) {
        heard.push_back(who + ": " + args.ResourceName);
    };
}

eng::HttpResponse Ok(std::string body) {
    eng::HttpResponse response;
    response.outcome = eng::HttpOutcome::Success;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

TEST(DownloadHandle, TwoTextDownloadsBackToBackEachReachTheirOwnCallback) {
    // Declared before the server and so destroyed after it, because the route handler holds the
    // gate by reference.
    eng::test::Gate gate;
    eng::test::LocalHttpServer server;
    // The first answer waits until the second has been delivered, so both are in flight at once.
    server.Routes().Get("/first.json", [&](const httplib::Request&, httplib::Response& response) {
        gate.Wait();
        response.set_content(R"({"which": "first"})", "application/json");
    });
    server.Routes().Get("/second.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"which": "second"})", "application/json");
    });
    server.Start();
    DownloadWorld t;
    std::vector<std::string> heardFirst;
    std::vector<std::string> heardSecond;

    Awaited<DownloadedResource> first;
    Awaited<DownloadedResource> second;
    t.world.StartRoutine(AwaitInto(
        DownloadHandle::Instance(t.world)->StartAsyncResources(
            server.Url("/first.json"), downloadType::handle, Recording(heardFirst, "first")),
        first));
    t.world.StartRoutine(AwaitInto(
        DownloadHandle::Instance(t.world)->StartAsyncResources(
            server.Url("/second.json"), downloadType::handle, Recording(heardSecond, "second")),
        second));
    // The gate is still closed, so the second download overtakes the first. Checking first.done
    // before opening it proves that the two really overlapped.
    t.StepUntil([&] { return second.done; });
    EXPECT_FALSE(first.done);
    gate.Open();
    t.StepUntil([&] { return first.done; });

    EXPECT_THAT(heardFirst, ElementsAre(R"(first: {"which": "first"})"));
    EXPECT_THAT(heardSecond, ElementsAre(R"(second: {"which": "second"})"));
    ASSERT_TRUE(first.value && second.value);
    EXPECT_EQ(std::get<std::string>(*first.value), R"({"which": "first"})");
    EXPECT_EQ(std::get<std::string>(*second.value), R"({"which": "second"})");
}

// Both handles are held until the comparison, so a reused address cannot make them look equal.
// s_Instance follows the latest call, here b.
TEST(DownloadHandle, InstanceMakesANewHandleEveryTime) {
    DownloadWorld t(std::make_unique<eng::FakeWebRequests>());
    const auto a = DownloadHandle::Instance(t.world);
    const auto b = DownloadHandle::Instance(t.world);
    EXPECT_NE(a, b);
    EXPECT_EQ(DownloadHandle::s_Instance.lock(), b);
}

// Both downloads go through one handle, one after the other. The handler given to the second call
// is not added, so "one" hears both bodies and "two" hears none.
TEST(DownloadHandle, OnlyTheCallbackOfTheFirstDownloadIsSubscribed) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    fake->SetResponse("http://content/a.json", Ok("A"));
    fake->SetResponse("http://content/b.json", Ok("B"));
    DownloadWorld t(std::move(fake));
    std::vector<std::string> heard;
    const auto handle = DownloadHandle::Instance(t.world);

    t.Await(handle->StartAsyncResources("http://content/a.json", downloadType::handle,
                                        Recording(heard, "one")));
    t.Await(handle->StartAsyncResources("http://content/b.json", downloadType::handle,
                                        Recording(heard, "two")));

    EXPECT_THAT(heard, ElementsAre("one: A", "one: B"));
}

TEST(DownloadHandle, AKindOutsideTheTableGivesNothingAtOnce) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    // Taken before the move: moving the unique_ptr hands over ownership but leaves the object
    // where it is, so the reference still works below.
    const eng::FakeWebRequests& requests = *fake;
    DownloadWorld t(std::move(fake));
    Awaited<DownloadedResource> result;
    // StartRoutine runs a task at once up to its first wait. An unlisted kind such as 7 reaches no
    // wait, so the result is complete when this call returns, with an empty value and no request
    // sent.
    t.world.StartRoutine(AwaitInto(DownloadHandle::Instance(t.world)->StartAsyncResources(
                                       "http://content/a.json", static_cast<downloadType>(7), {}),
                                   result));

    EXPECT_TRUE(result.done);  // without a single frame
    ASSERT_TRUE(result.value.has_value());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*result.value));
    EXPECT_THAT(requests.Requests(), IsEmpty());
}

TEST(DownloadHandle, EachKindDeliversItsOwnResult) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    fake->SetResponse("http://content/Cat.png", Ok(AsText(MakePng(2, 2))));
    fake->SetResponse("http://content/Meow.wav", Ok(AsText(MakeWav({1, 2, 3}))));
    fake->SetResponse(
        "http://content/pack.pkg",
        Ok(AsText(eng::ResourcePackageWriter().Add("a.txt", std::string("a")).Write())));
    DownloadWorld t(std::move(fake));
    // Asks for a new handle per download, so no handler or state of one handle is shared between
    // the kinds.
    const auto download = [&](const std::string& url, downloadType kind) {
        return t.Await(DownloadHandle::Instance(t.world)->StartAsyncResources(url, kind, {}));
    };

    const auto sprite = download("http://content/Cat.png", downloadType::texture2D);
    const auto clip = download("http://content/Meow.wav", downloadType::audio);
    const auto package = download("http://content/pack.pkg", downloadType::assetsBundle);
    // The last three URLs have no scripted response and therefore fail. A package or a text then
    // yields monostate, while a picture raises an error that AwaitInto stores as text.
    const auto noPackage = download("http://content/none.pkg", downloadType::assetsBundle);
    const auto noText = download("http://content/none.json", downloadType::handle);
    const auto noSprite = download("http://content/none.png", downloadType::texture2D);

    // noSprite is left out because its value is expected to be missing.
    ASSERT_TRUE(sprite.value && clip.value && package.value && noPackage.value && noText.value);
    // The sprite takes its name from the URL's file name without the extension, so Cat.png gives
    // "Cat".
    EXPECT_EQ(std::get<std::shared_ptr<const eng::Sprite>>(*sprite.value)->name(), "Cat");
    EXPECT_EQ(std::get<std::shared_ptr<const eng::AudioClip>>(*clip.value)->samples().size(), 3u);
    EXPECT_TRUE(
        std::get<std::shared_ptr<const eng::ResourcePackage>>(*package.value)->Contains("a.txt"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*noPackage.value));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*noText.value));
    EXPECT_FALSE(noSprite.value.has_value());  // a failed picture fails the call itself
    EXPECT_THAT(noSprite.error, HasSubstr("none.png failed"));
}

}  // namespace
}  // namespace game::test
