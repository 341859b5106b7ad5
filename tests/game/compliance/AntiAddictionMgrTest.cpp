/*
 * Checks when the anti-addiction manager lets a player into the game. The stored adult key picks
 * the path: 1 goes straight in, a missing key opens the certification panel, and 0 starts the
 * check for minors. That check reads the Date header of a time site, turns it into Beijing time,
 * then asks a holiday service about the day; the main scene loads when both the hour and the day
 * allow it, otherwise the panel stays up with its notice. Tests script both services and the store
 * first, then start the manager and let simulated time pass, since the check repeats every sixty
 * seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "ComplianceWorld.h"
#include "engine/net/HttpResponse.h"
#include "game/shell/SaveKeys.h"

namespace game::test {
namespace {

constexpr const char* kTimeUrl = "http://time.test/";
constexpr const char* kHolidayUrl = "https://holiday.test/api/holiday/info";
// The instantiated copy carries the "(Clone)" suffix, and the search goes by the full name.
constexpr const char* kPanelName = "CertifictionPanel(Clone)";

// Builds a holiday answer. An ordinary day has null for "holiday", not an object with a false
// flag: Holiday(false, 5) ends in "week": 5}, "holiday": null}. The day's name stays the same for
// all weeks, so the number alone tells the weekday.
std::string Holiday(bool holiday, int week) {
    return std::string(R"({"code": 0, "type": {"type": 0, "name": "周五", "week": )") +
           std::to_string(week) + R"(}, "holiday": )" +
           (holiday ? R"({"holiday": true, "name": "国庆节", "wage": 3})" : "null") + "}";
}

class AntiAddictionMgrTest : public ::testing::Test {
  protected:
    // Zero marks a certified minor. Call it before the manager is added, as the stored value
    // selects the path.
    void Minor() { w.store.SetInt(SaveKeys::kAdult, 0); }
    // The text becomes the answer's Date header; an empty text stands for an answer without that
    // header.
    void TimeSite(const std::string& date) { w.TimeSite(date); }
    // A test that leaves this out gets a connection error from the holiday address.
    void HolidayService(const std::string& body) {
        eng::HttpResponse response;
        response.outcome = eng::HttpOutcome::Success;
        response.status = 200;
        response.body = body;
        w.fake().SetResponse(kHolidayUrl, response);
    }
    std::size_t RequestsTo(const std::string& url) {
        std::size_t n = 0;
        for (const auto& r : w.fake().Requests()) {
            // Adds the comparison's result, 1 for an exact match of the address and 0 otherwise.
            n += r.request.url == url;
        }
        return n;
    }
    // Valid once the manager has made its panel; for a certified adult there is none.
    eng::Ref<eng::GameObject> Panel() { return manager->certifiction->gameObjectRef(); }
    // Also false when there is no panel at all, so tests that expect false check the panel
    // separately.
    bool NoticeShown() {
        return manager->certifiction && ComplianceWorld::Active(manager->certifiction->NonAdultTip);
    }
    void Start() {
        manager = w.AddManager();
        // Enough frames for the time answer and then the holiday answer, as long as neither is
        // delayed.
        w.Frames(4);
    }

    // Declared before the manager reference, so the reference is released first.
    ComplianceWorld w;
    eng::Ref<AntiAddictionMgr> manager;
};

TEST_F(AntiAddictionMgrTest, ACertifiedAdultOnlyGetsTheLogLine) {
    w.store.SetInt(SaveKeys::kAdult, 1);
    Start();
    // Longer than two periods of the repeated check, which would have left requests behind if it
    // ran for adults.
    w.Seconds(130);
    EXPECT_TRUE(w.LogHasLine("直接进入游戏！"));
    EXPECT_FALSE(w.world.Find(kPanelName));
    EXPECT_TRUE(w.fake().Requests().empty());
    EXPECT_FALSE(manager->selfCheckFCM);
}

TEST_F(AntiAddictionMgrTest, ANewPlayerGetsThePanelWithItsNoticeAndNoRequests) {
    Start();
    // Past one sixty-second period: an uncertified player is not checked against the clock either.
    w.Seconds(70);
    EXPECT_TRUE(w.LogHasLine("ShowCertification --- "));
    ASSERT_TRUE(manager->certifiction);
    EXPECT_TRUE(ComplianceWorld::Active(manager->certifiction->NonFinishTip));
    EXPECT_TRUE(w.fake().Requests().empty());
    EXPECT_EQ(&AntiAddictionMgr::instance.Get(), &manager.Get());
}

TEST_F(AntiAddictionMgrTest, TheFirstManagerStaysTheInstanceAndALaterOneActsToo) {
    w.store.SetInt(SaveKeys::kAdult, 1);
    Start();
    w.AddManager();
    EXPECT_EQ(&AntiAddictionMgr::instance.Get(), &manager.Get());
    // One line from each manager: the second acts on the stored key although it does not become
    // the instance.
    EXPECT_EQ(w.log.Count("直接进入游戏！"), 2u);
}

// One moment and one kind of day, with the verdict a minor should get.
struct WindowCase {
    const char* name;
    const char* date;  // the time site's Date header
    bool holiday;
    int week;
    bool allowed;
};

class MinorWindowTest : public AntiAddictionMgrTest,
                        public ::testing::WithParamInterface<WindowCase> {};

// The verdict shows in several places at once: when play is allowed the notice is down, the panel
// hidden and the scene loaded, and when refused all three are reversed. The form for certification
// stays closed in both cases, as the minor is already certified.
TEST_P(MinorWindowTest, OnlyTheEveningHourOfAFridayOrAHolidayLetsAMinorPlay) {
    const auto& c = GetParam();
    Minor();
    TimeSite(c.date);
    HolidayService(Holiday(c.holiday, c.week));
    Start();
    EXPECT_TRUE(w.LogHasLine("检测未成年是否可以游玩 --- "));
    ASSERT_TRUE(manager->certifiction);
    EXPECT_EQ(NoticeShown(), !c.allowed);
    EXPECT_EQ(Panel()->activeSelf(), !c.allowed);
    EXPECT_EQ(w.scenesLoaded.size(), c.allowed ? 1u : 0u);
    EXPECT_EQ(manager->loadSceen, c.allowed);
    EXPECT_FALSE(ComplianceWorld::Active(manager->certifiction->CertifictionWindow));
}

// Beijing is eight hours ahead of GMT, so 12:15 becomes 20:15 and is allowed. The hour includes
// 20:00 to 20:59: 11:59 gives 19:59, too early, and 13:00 gives 21:00, already too late. Saturday
// at 20:30 is refused because the day is neither week 5 nor a holiday, while the Thursday passes
// through its holiday flag. The last row states its own offset, and its 20:15 is Beijing time
// already.
INSTANTIATE_TEST_SUITE_P(
    Times, MinorWindowTest,
    ::testing::Values(WindowCase{"Friday2015", "Fri, 02 Oct 2026 12:15:00 GMT", false, 5, true},
                      WindowCase{"Friday2100", "Fri, 02 Oct 2026 13:00:00 GMT", false, 5, false},
                      WindowCase{"Friday1959", "Fri, 02 Oct 2026 11:59:00 GMT", false, 5, false},
                      WindowCase{"Saturday2030", "Sat, 03 Oct 2026 12:30:00 GMT", false, 6, false},
                      WindowCase{"Holiday2059", "Thu, 01 Oct 2026 12:59:00 GMT", true, 4, true},
                      WindowCase{"Holiday1959", "Thu, 01 Oct 2026 11:59:00 GMT", true, 4, false},
                      WindowCase{"OffsetHeader", "Fri, 02 Oct 2026 20:15:00 +08:00", false, 5,
                                 true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AntiAddictionMgrTest, TheWeekMayArriveAsText) {
    Minor();
    TimeSite("Fri, 02 Oct 2026 12:15:00 GMT");
    // A week in quotes counts as the number 5, and the fields left out here are not needed.
    HolidayService(R"({"type": {"week": "5"}, "holiday": null})");
    Start();
    EXPECT_EQ(w.scenesLoaded.size(), 1u);
}

TEST_F(AntiAddictionMgrTest, TheNoticeLogLineNamesBothFlags) {
    Minor();
    TimeSite("Fri, 02 Oct 2026 13:00:00 GMT");
    HolidayService(Holiday(false, 5));
    Start();
    // isHoliday is True on an ordinary Friday: the flag means that the day allows play, for either
    // reason. The hour is 21:00 in Beijing, hence the second flag's False. The match is on the
    // whole line, spaces included.
    EXPECT_TRUE(w.LogHasLine("CheckNonAdultTip --- isHoliday: True    isAllowedTimePeriod:False"));
}

TEST_F(AntiAddictionMgrTest, EverySixtySecondsAgainButTheGameSceneLoadsOnce) {
    Minor();
    TimeSite("Fri, 02 Oct 2026 12:15:00 GMT");
    HolidayService(Holiday(false, 5));
    Start();
    EXPECT_EQ(RequestsTo(kTimeUrl), 1u);
    w.Seconds(59);
    // Just short of the sixty-second period; the two seconds that follow cross it.
    EXPECT_EQ(RequestsTo(kTimeUrl), 1u);
    w.Seconds(2);
    EXPECT_EQ(RequestsTo(kTimeUrl), 2u);
    EXPECT_EQ(RequestsTo(kHolidayUrl), 2u);
    w.Seconds(60);
    EXPECT_EQ(RequestsTo(kTimeUrl), 3u);
    // Three checks have allowed play by now, yet the scene was loaded on the first one alone.
    EXPECT_EQ(w.scenesLoaded, std::vector<std::string>{"main"});
    EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(AntiAddictionMgrTest, WhenTheHourIsOverThePanelComesBackWithItsNotice) {
    Minor();
    // 20:59:30 in Beijing, the last minute of play; the later header reads 21:00:30.
    TimeSite("Fri, 02 Oct 2026 12:59:30 GMT");
    HolidayService(Holiday(false, 5));
    Start();
    ASSERT_FALSE(Panel()->activeSelf());
    TimeSite("Fri, 02 Oct 2026 13:00:30 GMT");
    w.Seconds(61);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_TRUE(NoticeShown());
    // The panel returns over the running game, and no second scene load takes place.
    EXPECT_EQ(w.scenesLoaded.size(), 1u);
}

TEST_F(AntiAddictionMgrTest, ATimeSiteThatIsDownKeepsTheNoticeUpAndIsAskedLessAndLessOften) {
    Minor();
    HolidayService(Holiday(true, 5));
    manager = w.AddManager();
    // Set to true beforehand, so that the false expected below proves that a failed check clears
    // it.
    manager->isHoliday = true;
    w.Seconds(21);
    // Checks at 0, 5 and 15 seconds, then 35, 75, ...: never back to back.
    EXPECT_EQ(RequestsTo(kTimeUrl), 3u);
    // The holiday service is asked after a usable time, so a dead time site costs it no requests.
    EXPECT_EQ(RequestsTo(kHolidayUrl), 0u);
    EXPECT_FALSE(manager->isHoliday);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(manager->certifiction->NonAdultStatus->text(), AntiAddictionMgr::kStatusUnavailable);
    EXPECT_TRUE(w.scenesLoaded.empty());
    w.Seconds(240);
    // 261 seconds have passed. Even at one check a minute after the one at 75 seconds, there would
    // be checks at 135, 195 and 255, eight in total.
    EXPECT_LE(RequestsTo(kTimeUrl), 8u);
}

TEST_F(AntiAddictionMgrTest, AnAnswerWithoutADateKeepsTheNoticeUp) {
    Minor();
    TimeSite("");
    // Would allow play if it were asked, so a notice that stays up is due to the missing date.
    HolidayService(Holiday(true, 5));
    Start();
    EXPECT_EQ(RequestsTo(kHolidayUrl), 0u);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(AntiAddictionMgrTest, AnUnreadableDateKeepsTheNoticeUpWithoutAskingForTheHoliday) {
    Minor();
    TimeSite("not a date");
    HolidayService(Holiday(true, 5));
    Start();
    EXPECT_TRUE(w.LogHasLine("时间转换错误..."));
    EXPECT_EQ(RequestsTo(kHolidayUrl), 0u);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(AntiAddictionMgrTest, AHolidayServiceThatFailsKeepsTheNoticeUp) {
    Minor();
    TimeSite("Fri, 02 Oct 2026 12:15:00 GMT");
    Start();  // no holiday answer scripted: a connection error
    EXPECT_EQ(w.ErrorsContaining("error: Request Holiday Data error!"), 1u);
    EXPECT_TRUE(NoticeShown());
    // The time step did its part, 20:15 in Beijing, but the hour alone does not open the game
    // without an answer about the day.
    EXPECT_TRUE(manager->isAllowedTimePeriod);
    EXPECT_TRUE(w.scenesLoaded.empty());
}

TEST_F(AntiAddictionMgrTest, TheNoticeIsUpBeforeTheFirstAnswerArrives) {
    Minor();
    eng::HttpResponse slow;
    slow.outcome = eng::HttpOutcome::Success;
    slow.status = 200;
    slow.headers.Add("Date", "Fri, 02 Oct 2026 12:15:00 GMT");
    // Scripted by hand to pass a delay of 100, which leaves room to look at the panel while the
    // check is still under way.
    w.fake().SetResponse(kTimeUrl, slow, 100);
    HolidayService(Holiday(false, 5));
    manager = w.AddManager();
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(manager->certifiction->NonAdultStatus->text(), AntiAddictionMgr::kStatusChecking);
    // Outlasts the delay, and the holiday answer is in by then as well.
    w.Frames(101);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(w.scenesLoaded.size(), 1u);
}

// A device zone and a moment; the verdict must follow from the moment alone.
struct ZoneCase {
    const char* name;
    int deviceOffsetHours;
    const char* date;
    bool allowed;
};

class DeviceZoneTest : public AntiAddictionMgrTest,
                       public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DeviceZoneTest, TheHourIsBeijingsWhateverTheDeviceZone) {
    const auto& c = GetParam();
    // The offset is given in seconds: 14 hours is 50400, and -5 hours is -18000.
    w.clock.SetUtcOffset(c.deviceOffsetHours * 3600);
    Minor();
    TimeSite(c.date);
    HolidayService(Holiday(false, 5));
    Start();
    EXPECT_EQ(manager->isAllowedTimePeriod, c.allowed);
    EXPECT_EQ(NoticeShown(), !c.allowed);
}

// The device zone and Beijing disagree in each row. 12:30 GMT is 20:30 in Beijing but 7:30 in the
// morning on the device at -5. 20:30 GMT looks like the allowed hour on a device at zero, yet it
// is 4:30 in the morning in Beijing.
INSTANTIATE_TEST_SUITE_P(Zones, DeviceZoneTest,
                         ::testing::Values(
                             // 14:30 in Beijing is 20:30 on a device at +14:00.
                             ZoneCase{"FarEastAfternoon", 14, "Fri, 02 Oct 2026 06:30:00 GMT",
                                      false},
                             ZoneCase{"WestEvening", -5, "Fri, 02 Oct 2026 12:30:00 GMT", true},
                             ZoneCase{"UtcEvening", 0, "Fri, 02 Oct 2026 20:30:00 GMT", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// What each fault looks like to the game; the holiday service answers a Friday unless broken.
enum class Fault {
    TimeRefused,
    Time500,
    NoDateHeader,
    HolidayRefused,
    Holiday500,
    HolidayMalformed,
    // A connection error that arrives late, not a good answer that took long.
    HolidaySlow,
    AllRefused
};

struct FaultCase {
    const char* name;
    Fault fault;
};

// Each fault is run twice; the flag tells whether it begins while play is allowed or before the
// manager starts.
class FaultModeTest : public AntiAddictionMgrTest,
                      public ::testing::WithParamInterface<std::tuple<FaultCase, bool>> {
  protected:
    // The response has neither body nor headers, so a failed time request brings no Date with it.
    static eng::HttpResponse Failed(eng::HttpOutcome outcome, long status, const char* error) {
        eng::HttpResponse response;
        response.outcome = outcome;
        response.status = status;
        response.error = error;
        return response;
    }
    // Friday 20:15 in Beijing with both services well. It scripts both answers anew, so it also
    // ends whatever Break set up.
    void Allowed() {
        TimeSite("Fri, 02 Oct 2026 12:15:00 GMT");
        HolidayService(Holiday(false, 5));
    }
    void Break(Fault fault) {
        // Starts from two good answers, so that what the fault below does not touch keeps working
        // and the result can be traced to that fault.
        Allowed();
        using eng::HttpOutcome;
        switch (fault) {
            case Fault::TimeRefused:
                w.fake().RemoveResponse(kTimeUrl);
                break;
            case Fault::Time500:
                w.fake().SetResponse(kTimeUrl, Failed(HttpOutcome::HttpError, 500, "HTTP 500"));
                break;
            case Fault::NoDateHeader:
                TimeSite("");
                break;
            case Fault::HolidayRefused:
                w.fake().RemoveResponse(kHolidayUrl);
                break;
            case Fault::Holiday500:
                w.fake().SetResponse(kHolidayUrl, Failed(HttpOutcome::HttpError, 500, "HTTP 500"));
                break;
            case Fault::HolidayMalformed:
                // Arrives as a success with status 200, so it has to be turned down when the body
                // is read.
                HolidayService("<html>busy</html>");
                break;
            case Fault::HolidaySlow:
                w.fake().SetResponse(
                    kHolidayUrl,
                    Failed(HttpOutcome::ConnectionError, 0, "Operation timed out after 4000 ms"),
                    40);
                break;
            case Fault::AllRefused:
                w.fake().RemoveResponse(kTimeUrl);
                w.fake().RemoveResponse(kHolidayUrl);
                break;
        }
    }
};

TEST_P(FaultModeTest, TheNoticeStaysUpUntilTheServicesAllowPlayAgain) {
    const auto& [c, duringAllowedHour] = GetParam();
    Minor();
    // With the flag set, play is already allowed when the fault begins, and the next periodic
    // check must bring the panel back. Without it the fault is there before the first check.
    if (duringAllowedHour) {
        Allowed();
        Start();
        ASSERT_FALSE(NoticeShown());
        ASSERT_FALSE(Panel()->activeSelf());
    }
    Break(c.fault);
    if (!duringAllowedHour) {
        Start();
    }
    w.Seconds(66);  // past the periodic check and a slow answer's four seconds
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(Panel()->activeSelf());
    // A second minute of failures: the notice must not lapse after the first one.
    w.Seconds(60);
    EXPECT_TRUE(NoticeShown()) << "still up a minute later";

    Allowed();
    // A retry has to fall within these 61 seconds, however far the failures have spread the
    // checks.
    w.Seconds(61);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(Panel()->activeSelf());
    // Exactly one load in both variants: at the start when play was allowed first, or now, after
    // the recovery, when it was not.
    EXPECT_EQ(w.scenesLoaded, std::vector<std::string>{"main"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultModeTest,
    ::testing::Combine(::testing::Values(FaultCase{"TimeRefused", Fault::TimeRefused},
                                         FaultCase{"Time500", Fault::Time500},
                                         FaultCase{"NoDateHeader", Fault::NoDateHeader},
                                         FaultCase{"HolidayRefused", Fault::HolidayRefused},
                                         FaultCase{"Holiday500", Fault::Holiday500},
                                         FaultCase{"HolidayMalformed", Fault::HolidayMalformed},
                                         FaultCase{"HolidaySlow", Fault::HolidaySlow},
                                         FaultCase{"AllRefused", Fault::AllRefused}),
                       ::testing::Bool()),
    [](const auto& p) {
        // Joins the fault's name and the moment, for example Time500DuringTheAllowedHour.
        return std::string(std::get<0>(p.param).name) +
               (std::get<1>(p.param) ? "DuringTheAllowedHour" : "AtStartUp");
    });

TEST_F(AntiAddictionMgrTest, TheHolidayRequestHasItsFourSecondTimeout) {
    Minor();
    TimeSite("Fri, 02 Oct 2026 12:15:00 GMT");
    // No holiday answer is scripted; the request is recorded all the same, and that is all this
    // test reads.
    Start();
    for (const auto& r : w.fake().Requests()) {
        if (r.request.url == kHolidayUrl) {
            EXPECT_DOUBLE_EQ(r.request.timeoutSeconds, 4);
        }
    }
    // Keeps the loop from passing merely because it found no holiday request.
    EXPECT_EQ(RequestsTo(kHolidayUrl), 1u);
}

class DiscardedHolidayTest : public AntiAddictionMgrTest,
                             public ::testing::WithParamInterface<const char*> {};

// The hour is allowed here, so the unusable holiday answer is the one reason for the notice. Such
// an answer counts as no answer: the flag stays false and the log says that it was discarded.
TEST_P(DiscardedHolidayTest, LeavesTheFlagsAndKeepsTheNoticeUp) {
    Minor();
    TimeSite("Fri, 02 Oct 2026 12:15:00 GMT");
    HolidayService(GetParam());
    Start();
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(manager->isHoliday);
    EXPECT_TRUE(w.scenesLoaded.empty());
    EXPECT_TRUE(w.LogMentions("holiday answer discarded"));
}

// Not JSON, an array, no "type", no "holiday" key, "type" as text, "type" without a week, and a
// week that is not a number. The fourth row shows that the key itself is required: null is
// accepted elsewhere, its absence is not.
INSTANTIATE_TEST_SUITE_P(Answers, DiscardedHolidayTest,
                         ::testing::Values("holiday: maybe; week: five", "[5]",
                                           R"({"holiday": null})", R"({"type": {"week": 5}})",
                                           R"({"type": "5", "holiday": null})",
                                           R"({"type": {}, "holiday": null})",
                                           R"({"type": {"week": "Friday"}, "holiday": null})"));

// A header and the Beijing time it should give; a default DateTime means that the header is
// rejected.
struct GmtCase {
    const char* header;
    eng::DateTime local;
};

class FormattingGmtTest : public AntiAddictionMgrTest,
                          public ::testing::WithParamInterface<GmtCase> {};

TEST_P(FormattingGmtTest, ReadsTheHttpFormsAndTheCultureFormElseTheSmallestTime) {
    // An adult triggers no time check at start-up, so an error line in the log can only come from
    // the direct call below.
    w.store.SetInt(SaveKeys::kAdult, 1);
    Start();
    EXPECT_EQ(manager->FormattingGMT(GetParam().header).ToIso(), GetParam().local.ToIso())
        << GetParam().header;
    // The error line must appear exactly when the result is the default value, neither more nor
    // less often.
    EXPECT_EQ(w.LogHasLine("时间转换错误..."), GetParam().local == eng::DateTime{});
}

const eng::DateTime kFriday2015 = eng::DateTime::FromFields(2026, 10, 2, 20, 15);

// GMT headers gain eight hours, which can change the date: 16:15 on 1 October becomes 0:15 on the
// 2nd. A header with +08:00 already shows Beijing's hour, and the slashed form has no zone and is
// taken as it stands. Rejected are the empty and the wordy text, a weekday that does not fit the
// date, hour 25, and a day of one digit in the HTTP form.
INSTANTIATE_TEST_SUITE_P(
    Headers, FormattingGmtTest,
    ::testing::Values(GmtCase{"Fri, 02 Oct 2026 12:15:00 GMT", kFriday2015},
                      GmtCase{"Fri, 02 Oct 2026 20:15:00 +08:00", kFriday2015},
                      GmtCase{"Fri, 02 Oct 2026 20:15:00 +0800", kFriday2015},
                      GmtCase{"Fri, 02 Oct 2026 12:15:00 GMT+00:00", kFriday2015},
                      GmtCase{"Fri, 02 Oct 2026 12:15:00 +0000", kFriday2015},
                      GmtCase{"Thu, 01 Oct 2026 16:15:00 GMT",
                              eng::DateTime::FromFields(2026, 10, 2, 0, 15)},
                      GmtCase{"2026/10/2 20:15:00", kFriday2015}, GmtCase{"", eng::DateTime{}},
                      GmtCase{"not a date", eng::DateTime{}},
                      GmtCase{"Sat, 02 Oct 2026 12:15:00 GMT", eng::DateTime{}},
                      GmtCase{"Fri, 02 Oct 2026 25:15:00 GMT", eng::DateTime{}},
                      GmtCase{"Fri, 2 Oct 2026 12:15:00 GMT", eng::DateTime{}}));

}  // namespace
}  // namespace game::test
