/*
 * Checks that the download bar mirrors the package download it started, in its fill amount and in
 * the lines it logs. The bar comes from the DownloadBar prefab; a routine awaits its
 * StartAsyncResources while world frames poll the request and update the bar. A gated local server
 * freezes a real transfer halfway, and FakeWebRequests sets exact fractions by request id. The
 * last test covers the percent text by itself.
 */
#include "game/content/DownloadProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Instantiate.h"
#include "engine/data/ResourcePackageWriter.h"
#include "engine/net/FakeWebRequests.h"
#include "engine/ui/RegisterUiComponents.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/download/DownloadWorld.h"
#include "tests/game/download/TestAssets.h"

namespace game::test {
namespace {

using ::testing::HasSubstr;

// Searching backwards from position 0 can match at the very start and nowhere else, so a prefix in
// the middle of a line does not count. The comparison is case-sensitive.
std::size_t CountStartingWith(const eng::Log& log, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) {
        n += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

// The download bar of the layout data: a DownloadProgress whose fill is the child "Fill".
struct DownloadBar {
    // The UI types are registered before the prefab is instantiated from the world; the download
    // components were already registered by the DownloadWorld constructor.
    explicit DownloadBar(DownloadWorld& t) {
        eng::RegisterUiComponents(t.world.registry());
        const auto bar = eng::Instantiate(t.world, "Prefabs/DownloadBar");
        progress = bar->GetComponent<DownloadProgress>();
        fill = bar->FindChild("Fill")->GetComponent<eng::Image>();
    }
    eng::Ref<DownloadProgress> progress;
    eng::Ref<eng::Image> fill;
};

TEST(DownloadProgress, FillGoesFromNothingThroughThePartDownloadedToFull) {
    eng::test::Gate gate;
    const std::string package = AsText(eng::ResourcePackageWriter()
                                           .Add("Texture/Cover.png", MakePng(64, 64, 0x102030FF))
                                           .Add("Notes/a.txt", std::string(8192, 'n'))
                                           .Write());
    // The package is sent in two writes. The call at offset 0 sends the first half, and the call
    // at offset half waits for the gate before sending the rest. For 9001 bytes that is 4500 and
    // then 4501, so an odd size loses nothing. The full size is announced up front, which lets the
    // client work out a fraction.
    const std::size_t half = package.size() / 2;
    eng::test::LocalHttpServer server;
    server.Routes().Get("/chapter2.pkg", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(package.size(), "application/octet-stream",
                                      [&](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset >= half) {
                                              gate.Wait();
                                              return sink.write(package.data() + offset,
                                                                package.size() - offset);
                                          }
                                          return sink.write(package.data(), half);
                                      });
    });
    server.Start();
    DownloadWorld t;
    DownloadBar bar(t);

    t.Frames(3);
    EXPECT_TRUE(t.log.Lines().empty());  // no loader yet: nothing shown
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 0.0f);

    Awaited<std::shared_ptr<const eng::ResourcePackage>> result;
    t.world.StartRoutine(
        AwaitInto(bar.progress->StartAsyncResources(server.Url("/chapter2.pkg")), result));
    // Logged while StartRoutine runs the task up to its first wait, so the line is there before
    // any frame is stepped.
    EXPECT_EQ(t.log.Lines().front().text, "download   --------- ");
    t.StepUntil([&] { return bar.fill->fillAmount() > 0.0f; });
    // No frame is stepped between this read and the log check, so the fill and the last logged
    // percentage must come from the same progress value.
    const float partway = bar.fill->fillAmount();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    EXPECT_EQ(t.log.Lines().back().text, "Downloading......" + DownloadPercentText(partway) + "%");

    gate.Open();
    t.StepUntil([&] { return result.done; });
    ASSERT_TRUE(result.value.has_value()) << result.error;
    ASSERT_NE(*result.value, nullptr);
    EXPECT_TRUE((*result.value)->Contains("Texture/Cover.png"));
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 1.0f);
    EXPECT_EQ(t.log.Lines().back().text, "Download completed.chapter2");

    // Once the download has completed, further frames must add no progress lines and must not
    // reset the full bar.
    const std::size_t progressLines = CountStartingWith(t.log, "Downloading......");
    t.Frames(5);
    EXPECT_EQ(CountStartingWith(t.log, "Downloading......"), progressLines);  // back to -1
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 1.0f);
}

TEST(DownloadProgress, ShowsTheProgressOfTheRequestInFlightEveryFrame) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    eng::FakeWebRequests& requests = *fake;
    DownloadWorld t(std::move(fake));
    DownloadBar bar(t);
    // A delay of 1000 polls keeps the request in flight for the whole test, so the empty response
    // is not delivered and progress changes only through SetProgress.
    requests.SetResponse("http://content/p.pkg", {}, 1000);

    Awaited<std::shared_ptr<const eng::ResourcePackage>> result;
    t.world.StartRoutine(
        AwaitInto(bar.progress->StartAsyncResources("http://content/p.pkg"), result));
    // The request was already sent during StartRoutine, so its id can be read before the first
    // frame.
    const eng::RequestId id = bar.progress->loader()->requestCache();
    // The start line begins with a small "d", so this count leaves it out.
    t.Frames(2);
    EXPECT_EQ(CountStartingWith(t.log, "Downloading"), 0u);  // size unknown: nothing shown

    // The second value is lower than the first, which shows that the bar follows the current
    // progress and does not hold on to the highest one seen.
    for (const float progress : {0.25f, 0.1234f, 0.5f}) {
        requests.SetProgress(id, progress);
        t.Frames(1);
        EXPECT_EQ(t.log.Lines().back().text,
                  "Downloading......" + DownloadPercentText(progress) + "%");
        EXPECT_FLOAT_EQ(bar.fill->fillAmount(), progress);
    }
}

TEST(DownloadProgress, ADisabledBarHearsNoCompletion) {
    auto fake = std::make_unique<eng::FakeWebRequests>();
    eng::FakeWebRequests& requests = *fake;
    eng::HttpResponse answer;
    answer.outcome = eng::HttpOutcome::Success;
    answer.body = AsText(eng::ResourcePackageWriter().Write());
    requests.SetResponse("http://content/p.pkg", answer, 3);
    DownloadWorld t(std::move(fake));
    DownloadBar bar(t);

    Awaited<std::shared_ptr<const eng::ResourcePackage>> result;
    t.world.StartRoutine(
        AwaitInto(bar.progress->StartAsyncResources("http://content/p.pkg"), result));
    // Disabled after the start but before the third poll delivers the answer. The routine belongs
    // to the world and not to the bar, so the download still ends with a package, but the bar logs
    // no completion and its fill stays at 0.
    bar.progress->SetEnabled(false);
    t.Frames(5);

    ASSERT_TRUE(result.done);
    EXPECT_NE(*result.value, nullptr);
    EXPECT_EQ(CountStartingWith(t.log, "Download completed."), 0u);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 0.0f);
}

TEST(DownloadPercentText, CutsToHundredthsAndWritesTheShortestForm) {
    // Extra digits are dropped, not rounded: 0.99999 is 99.999 percent and becomes "99.99", so an
    // unfinished download does not read "100". Trailing zeros go too, so 0.001 gives "0.1" and 0.5
    // gives "50".
    const std::vector<std::pair<float, std::string>> cases = {
        {0.5f, "50"},  {0.1234f, "12.34"},   {0.12345f, "12.34"}, {1.0f, "100"},
        {0.0f, "0"},   {0.001f, "0.1"},      {0.99999f, "99.99"}, {0.0001f, "0.01"},
        {0.25f, "25"}, {0.333333f, "33.33"},
    };
    for (const auto& [progress, text] : cases) {
        EXPECT_EQ(DownloadPercentText(progress), text) << progress;
    }
}

}  // namespace
}  // namespace game::test
