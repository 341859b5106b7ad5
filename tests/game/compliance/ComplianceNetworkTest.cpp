/*
 * Runs the compliance flow with real curl transfers to servers on the loopback address, so the
 * identity, holiday and time answers cross actual sockets. A test sets hosts and stored keys
 * first, then adds the manager, then steps frames until a log line, a stored key or a scene load
 * shows the outcome. The service date and the device clock are both fixed, so ages and playing
 * hours come out the same on any day the tests run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "ComplianceWorld.h"
#include "engine/net/CurlWebRequests.h"
#include "game/shell/SaveKeys.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tools/devservices/DevServices.h"

namespace game::test {
namespace {

// The local stand-ins on free ports, at a fixed service time (Friday 2 October 2026, 20:15 in
// UTC+8), with the game pointed at them: identity check and holidays over HTTPS with the test CA,
// the time site over HTTP.
class ComplianceNetworkTest : public ::testing::Test {
  protected:
    ComplianceNetworkTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("snugglefill-compliance-" + std::to_string(std::random_device{}()))),
          services(Config(folder)),
          w(std::make_unique<eng::CurlWebRequests>(
              eng::CurlWebRequests::Options{services.Certificates().caCertificate})) {
        // The servers were given port 0, so the real numbers are known only by asking the running
        // services.
        const std::string https = "https://127.0.0.1:" + std::to_string(services.HttpsPort());
        w.settings.Set("idcheck_host", https);
        w.settings.Set("holiday_host", https);
        w.settings.Set("time_host", "http://127.0.0.1:" + std::to_string(services.HttpPort()));
        w.settings.Set("appcode", devservices::DevServices::kDefaultAppcode);
        w.clock.Set(eng::DateTime::FromFields(2026, 10, 2, 20, 15));
    }
    ~ComplianceNetworkTest() override {
        // The body runs while all members still exist, so the services stop before their data
        // folder is removed. The error_code form keeps a failed removal from throwing out of a
        // destructor.
        services.Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static devservices::DevServicesConfig Config(const std::filesystem::path& dir) {
        devservices::DevServicesConfig config;
        config.httpPort = 0;
        config.httpsPort = 0;
        config.dataDir = dir;
        config.fixedTime = devservices::ServiceClock::ParseIso8601("2026-10-02T20:15:00+08:00");
        config.logRequests = false;
        return config;
    }

    // Real frames, a millisecond apart, until the condition holds (or a generous while passed,
    // so a broken client fails the test instead of hanging it).
    bool StepUntil(const std::function<bool()>& done) {
        // Twenty seconds of steady time, unaffected by changes to the system clock, leaves room
        // for the six-second delay used below. A condition that already holds returns without
        // stepping a frame.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            w.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }

    // Needs a manager whose panel already exists, hence the two frames the callers step first. It
    // waits for the verify date because that key is expected after an adult, a minor and a 401
    // answer alike.
    void Certify(const std::string& id) {
        const auto panel = manager->certifiction;
        ComplianceWorld::Click(panel->NonFinishTip, "Panel/Confirm");
        panel->nameInput->SetText("王小明");
        panel->idInput->SetText(id);
        panel->SubmitBtn->onClick.Invoke();
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(StepUntil([&] { return w.store.HasKey(SaveKeys::kVerifyDate); }));
    }

    // Declaration order matters: the services need the folder, and the world's client needs the
    // services' CA certificate.
    std::filesystem::path folder;
    devservices::DevServices services;
    ComplianceWorld w;
    eng::Ref<AntiAddictionMgr> manager;
};

TEST_F(ComplianceNetworkTest, AnAdultCertifiesThroughThePanelOverHttps) {
    manager = w.AddManager();
    w.Frames(2);
    // Digits 7 to 14 are the birth date, 20081002, so the eighteenth birthday falls exactly on the
    // service date and must already count as adult.
    Certify("440305200810021230");  // 18 on the service's day
    EXPECT_EQ(w.store.GetInt(SaveKeys::kAdult, -1), 1);
    EXPECT_FALSE(manager->certifiction->gameObject().activeSelf());
    EXPECT_TRUE(w.LogMentions("status 200"));
}

TEST_F(ComplianceNetworkTest, AMinorIsRecordedAndToldTheCheckDidNotPass) {
    manager = w.AddManager();
    w.Frames(2);
    // Born 20081003, so still 17 on 2 October: one day on the other side of the limit.
    Certify("440305200810031236");  // 18 the next day
    EXPECT_EQ(w.store.GetInt(SaveKeys::kAdult, -1), 0);
    // The value is a count: one failed check gives 1.
    EXPECT_EQ(w.store.GetInt(SaveKeys::kVerifyTime, 0), 1);
    EXPECT_TRUE(ComplianceWorld::Active(manager->certifiction->firstTip));

    // Then the minors' rule: the notice at once, lifted here because it is Friday evening.
    ComplianceWorld::Click(manager->certifiction->firstTip, "Panel/Confirm");
    // No frame is stepped after the click, so the notice has to appear within the click handler
    // itself.
    EXPECT_TRUE(ComplianceWorld::Active(manager->certifiction->NonAdultTip));
    EXPECT_FALSE(ComplianceWorld::Active(manager->certifiction->CertifictionWindow));
    ASSERT_TRUE(StepUntil([&] { return !w.scenesLoaded.empty(); }));
    EXPECT_FALSE(ComplianceWorld::Active(manager->certifiction->NonAdultTip));
}

TEST_F(ComplianceNetworkTest, AWrongAppcodeIsRefusedWithoutCountingAFailure) {
    w.settings.Set("appcode", "ffffffffffffffffffffffffffffffff");
    manager = w.AddManager();
    w.Frames(2);
    // The birth date 19900101 is an adult's, so a missing adult key below comes from the refused
    // appcode and not from age.
    Certify("110105199001011232");
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyTime));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
    EXPECT_TRUE(w.LogMentions("status 401"));
}

TEST_F(ComplianceNetworkTest, AMinorPlaysOnFridayEveningByNetworkTime) {
    // A stored 0 marks an already checked minor, so the flow reaches the time and holiday requests
    // without any input in the panel.
    w.store.SetInt(SaveKeys::kAdult, 0);
    manager = w.AddManager();
    ASSERT_TRUE(StepUntil([&] { return !w.scenesLoaded.empty(); }));
    EXPECT_TRUE(manager->isHoliday);
    EXPECT_TRUE(manager->isAllowedTimePeriod);
    EXPECT_FALSE(manager->certifiction->gameObject().activeSelf());
    EXPECT_TRUE(w.LogHasLine("CheckNonAdultTip --- isHoliday: True    isAllowedTimePeriod:True"));
}

TEST_F(ComplianceNetworkTest, AHolidayServiceSlowerThanFourSecondsIsAnError) {
    const std::string control =
        "http://127.0.0.1:" + std::to_string(services.HttpPort()) + "/control/fault";
    // A client of its own, polled by hand, keeps this control request out of the game's world and
    // log.
    eng::CurlWebRequests setup;
    bool done = false;
    setup.Start(eng::HttpRequest::Post(control, "holiday=delay=6000"),
                [&](eng::HttpResponse) { done = true; });
    // The delay must be in force before the manager sends its holiday request, so the test waits
    // for the answer here.
    while (!done) {
        setup.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.store.SetInt(SaveKeys::kAdult, 0);
    manager = w.AddManager();
    ASSERT_TRUE(
        StepUntil([&] { return w.ErrorsContaining("error: Request Holiday Data error!") > 0; }));
    // Friday evening would allow play, but without a holiday answer the minor stays out and the
    // notice remains.
    EXPECT_TRUE(w.scenesLoaded.empty());
    EXPECT_TRUE(ComplianceWorld::Active(manager->certifiction->NonAdultTip));
}

TEST_F(ComplianceNetworkTest, AnIdentityCheckRedirectedElsewhereIsNotFollowed) {
    // Atomic because the handlers run on the server's threads while the test reads the count.
    std::atomic<int> resent = 0;
    // It uses the same certificates as the first server, so a followed redirect would connect and
    // be counted rather than fail in TLS.
    eng::test::LocalHttpServer elsewhere(services.Certificates());
    elsewhere.Routes().Post("/idcheck/Post", [&](const httplib::Request&, httplib::Response& r) {
        ++resent;
        r.set_content(R"({"error_code": 0, "result": {"IdCardInfor": {"birthday": "1990-01-01"}}})",
                      "application/json");
    });
    elsewhere.Start();
    eng::test::LocalHttpServer check(services.Certificates());
    check.Routes().Post("/idcheck/Post", [&](const httplib::Request&, httplib::Response& r) {
        r.set_header("Connection", "close");  // the servers stop before the game's transfers
        // Status 307 keeps the method and body, so following it would post the name and ID number
        // again to the other server.
        r.set_redirect(elsewhere.Url("/idcheck/Post"), 307);
    });
    check.Start();
    w.settings.Set("idcheck_host", check.Url(""));

    manager = w.AddManager();
    w.Frames(2);
    const auto panel = manager->certifiction;
    // Certify() can't be used here: it waits for the verify date, which this case must leave
    // unset.
    ComplianceWorld::Click(panel->NonFinishTip, "Panel/Confirm");
    panel->nameInput->SetText("王小明");
    panel->idInput->SetText("110105199001011232");
    panel->SubmitBtn->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return w.LogMentions("not followed"); }));

    EXPECT_EQ(resent, 0);
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyTime));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyDate));
    EXPECT_EQ(panel->CheckStatus->text(), CertifictionPanel::kCheckUnavailable);
}

TEST_F(ComplianceNetworkTest, AnEndlessTimeSiteAnswerIsCutAtTheCapAndKeepsTheNoticeUp) {
    std::atomic<std::size_t> served = 0;
    const std::string piece(64 * 1024, 'x');
    eng::test::LocalHttpServer time;
    time.Routes().Get("/", [&](const httplib::Request&, httplib::Response& r) {
        // 12:15 GMT is 20:15 in UTC+8, a time that would let a minor play, so the notice stays up
        // only because the oversized answer is rejected as a whole.
        r.set_header("Date", "Fri, 02 Oct 2026 12:15:00 GMT");
        // The provider never signals an end; it stops when a write fails after the client has
        // gone. It refers to the counter and the piece, which are declared before the server and
        // so outlive it.
        r.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            served += piece.size();
            return sink.write(piece.data(), piece.size());
        });
    });
    time.Start();
    w.settings.Set("time_host", time.Url(""));
    w.store.SetInt(SaveKeys::kAdult, 0);

    manager = w.AddManager();
    ASSERT_TRUE(StepUntil([&] { return w.LogMentions("larger than the limit"); }));

    EXPECT_TRUE(ComplianceWorld::Active(manager->certifiction->NonAdultTip));
    EXPECT_TRUE(w.scenesLoaded.empty());
    // The transfer ended near the cap instead of reading on.
    EXPECT_LT(served.load(), std::size_t{64} << 20);
}

}  // namespace
}  // namespace game::test
