/*
 * Checks that web requests are driven by the world's frame loop and do not block it. InstallNet,
 * called in the DownloadWorld constructor, makes the requests a service of the world. From then on
 * a frame polls them and afterwards resumes the routines whose answers have arrived. Small
 * coroutines send requests and write what they get into variables of the test, which then compares
 * frame numbers and counters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeWebRequests.h"
#include "engine/net/Send.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/download/DownloadWorld.h"

namespace game::test {
namespace {

// Counts its own updates, so a test can tell whether frames still reach components while requests
// are pending.
class FrameCounter : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "FrameCounter"; }
    void Update() override { ++updates; }
    int updates = 0;
};

// The coroutine stores its reference parameters as references, so everything passed here must
// outlive the routine. The URL is taken by value and belongs to the coroutine itself.
eng::Task<> FetchOne(eng::WebRequests& requests, std::string url,
                     std::optional<eng::HttpResponse>& out, const eng::World& world,
                     std::uint64_t& resumedInFrame) {
    out = co_await eng::Send(requests, eng::HttpRequest::Get(std::move(url)));
    // Nothing suspends between the answer and this line, so it records the very frame in which the
    // routine resumed.
    resumedInFrame = world.frameCount();
}

eng::Task<> FetchAll(eng::WebRequests& requests, std::vector<std::string> urls,
                     std::vector<std::string>& bodies) {
    std::vector<eng::Pending<eng::HttpResponse>> inFlight;
    // All requests are sent before the first wait; awaiting inside this loop would run them one
    // after another. The second loop waits in the order of the URLs, so the bodies keep that order
    // even if the answers arrive in another.
    for (auto& url : urls) {
        inFlight.push_back(eng::Send(requests, eng::HttpRequest::Get(std::move(url))));
    }
    for (auto& pending : inFlight) {
        bodies.push_back((co_await pending).body);
    }
}

TEST(NetSystem, InstallNetProvidesTheRequestsAsAService) {
    DownloadWorld t(std::make_unique<eng::FakeWebRequests>());
    EXPECT_EQ(&t.world.Service<eng::WebRequests>(), t.requests.get());
}

TEST(NetSystem, AFinishedRequestResumesItsRoutineInTheFrameThatPolledIt) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    eng::FakeWebRequests& requests = *fake;
    DownloadWorld t(std::move(fake));
    eng::HttpResponse answer;
    answer.outcome = eng::HttpOutcome::Success;
    answer.status = 200;
    answer.body = "pong";
    // The 3 is the number of polls until delivery. Two frames therefore leave the response empty,
    // and resumedInFrame must be 3, not 4.
    requests.SetResponse("http://fake/ping", answer, 3);

    std::optional<eng::HttpResponse> response;
    std::uint64_t resumedInFrame = 0;
    t.world.StartRoutine(FetchOne(t.world.Service<eng::WebRequests>(), "http://fake/ping", response,
                                  t.world, resumedInFrame));
    t.Frames(2);
    EXPECT_FALSE(response.has_value());
    t.Frames(1);  // the third poll delivers, the same frame's routine step resumes

    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->body, "pong");
    EXPECT_EQ(resumedInFrame, 3u);
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

// No response is scripted for this URL. The first poll reports a connection error as an ordinary
// response, so co_await returns normally and no error is logged.
TEST(NetSystem, AConnectionErrorArrivesAsAResponseNotAnException) {
    DownloadWorld t(std::make_unique<eng::FakeWebRequests>());
    std::optional<eng::HttpResponse> response;
    std::uint64_t resumedInFrame = 0;
    t.world.StartRoutine(
        FetchOne(*t.requests, "http://nobody/", response, t.world, resumedInFrame));
    t.Frames(1);
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->outcome, eng::HttpOutcome::ConnectionError);
    EXPECT_TRUE(t.log.Lines().empty());
}

TEST(NetSystem, FramesKeepFlowingWhileTenSlowRequestsAreInFlight) {
    eng::test::Gate gate;
    // Atomic because the server's threads increment it while the test thread reads it between
    // frames.
    std::atomic<int> arrived = 0;
    eng::test::LocalHttpServer server;
    server.Routes().Get(
        "/slow/(\\d+)", [&](const httplib::Request& request, httplib::Response& response) {
            // Counted before the wait, so reaching 10 means that every handler has been entered
            // and none has answered yet.
            ++arrived;
            gate.Wait();
            response.set_content("answer " + request.matches[1].str(), "text/plain");
        });
    server.Start();
    DownloadWorld t;
    const auto counter = t.world.CreateObject("Counter")->AddComponent<FrameCounter>();

    std::vector<std::string> urls;
    for (int i = 0; i < 10; ++i) {
        urls.push_back(server.Url("/slow/" + std::to_string(i)));
    }
    std::vector<std::string> bodies;
    t.world.StartRoutine(FetchAll(*t.requests, urls, bodies));
    t.StepUntil([&] { return arrived == 10; });
    // Taken once all ten requests are held, so the 30 updates that follow fall entirely within the
    // blocked period.
    const int updatesBefore = counter->updates;
    t.Frames(30);

    EXPECT_EQ(counter->updates - updatesBefore, 30);
    EXPECT_EQ(t.requests->InFlight(), 10u);
    EXPECT_TRUE(bodies.empty());
    // Ten requests but one routine, since FetchAll awaits them all itself.
    EXPECT_EQ(t.world.RunningRoutines(), 1u);

    gate.Open();
    t.StepUntil([&] { return bodies.size() == 10; });
    // StepUntil also returns when its time runs out, so the size is asserted before the bodies are
    // indexed.
    ASSERT_EQ(bodies.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(bodies[static_cast<std::size_t>(i)], "answer " + std::to_string(i));
    }
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

}  // namespace
}  // namespace game::test
