/*
 * Drives the identity form of the certification panel against a scripted check service. A
 * submission passes the length checks, then needs network time, then the limit of three failures a
 * day, and after that is posted to the service. A readable answer is dated with network time;
 * error code 0 then leads either to a stored adult or to a counted failure with a tip, while other
 * codes change nothing else. The count, the date and the adult flag live in the store and so
 * outlast a panel, which is what the tests that open a second panel rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "ComplianceWorld.h"
#include "engine/net/HttpResponse.h"
#include "game/shell/SaveKeys.h"

namespace game::test {
namespace {

constexpr const char* kCheckUrl = "https://idcheck.test/idcheck/Post";
// Eighteen characters, as the form demands. The age comes from the answer's birthday and not from
// these digits: the same number is submitted for adults and for minors.
constexpr const char* kAdultId = "110105199001011232";
constexpr const char* kName = "王小明";
// Friday 2 October 2026, 10:00 in Beijing: the network time of every answer unless a test says.
constexpr const char* kNetworkDate = "Fri, 02 Oct 2026 02:00:00 GMT";

// An answer for a person who was found. The birthday is pasted into the JSON unescaped, so it must
// not contain quotes.
std::string Verified(const std::string& birthday) {
    return R"({"error_code": 0, "reason": "成功", "result": {"isok": true, "IdCardInfor": )"
           R"({"birthday": ")" +
           birthday + R"(", "sex": "男"}}})";
}
// The query itself worked, hence code 0, but name and number do not belong together. This counts
// as a failed attempt, unlike an answer that cannot be read.
const std::string kNotMatched =
    R"({"error_code": 0, "reason": "不匹配", "result": {"isok": false, "IdCardInfor": null}})";

class CertifictionPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In place before the panel exists, so network time can be had whenever the panel asks for
        // it.
        w.TimeSite(kNetworkDate);
        panel = w.CreatePanel();
        panel->Init(false, false);
        w.Frames(1);
    }

    void Answer(const std::string& body, long status = 200,
                const std::string& date = kNetworkDate) {
        eng::HttpResponse response;
        // The outcome follows from the status, so a test that passes 400 gets an HTTP error that
        // still has its body.
        response.outcome = status < 400 ? eng::HttpOutcome::Success : eng::HttpOutcome::HttpError;
        response.status = status;
        response.body = body;
        // An empty date leaves the header out altogether.
        if (!date.empty()) {
            response.headers.Add("Date", date);
        }
        w.fake().SetResponse(kCheckUrl, response);
    }
    // Network time as Beijing's wall clock shows it.
    void Trust(const eng::DateTime& china) {
        // Goes back from Beijing's wall clock to UTC, 10:00 becoming 2:00, and ties it to the
        // world's present time, so no request is needed first.
        panel->networkTime.Set(china.AddSeconds(-NetworkTime::kChinaOffsetSeconds), w.world.time());
    }
    std::string CheckStatus() const { return panel->CheckStatus->text(); }
    // Goes through the button as a player would. The three frames are enough for the time request
    // and the check when neither answer is delayed.
    void Submit(const std::string& id = kAdultId, const std::string& name = kName) {
        panel->idInput->SetText(id);
        panel->nameInput->SetText(name);
        panel->SubmitBtn->onClick.Invoke();
        w.Frames(3);
    }
    std::size_t Requests() { return w.RequestsTo(kCheckUrl); }
    // Gives the first check that was sent, so it suits tests that send a single one. It throws
    // when there is none, since it has no request to refer to.
    const eng::HttpRequest& CheckRequest() {
        for (const auto& r : w.fake().Requests()) {
            if (r.request.url == kCheckUrl) {
                return r.request;
            }
        }
        throw std::runtime_error("no identity check was sent");
    }
    // A panel opened anew, as a later start of the game opens it.
    void Reopen() {
        // The new panel works on the same store, so the failure count and its date carry over.
        panel = w.CreatePanel();
        panel->Init(false, false);
        w.Frames(1);
    }
    // The fallback -99 is no possible count, so "never written" can be told from zero.
    int Failures() const { return w.store.GetInt(SaveKeys::kVerifyTime, -99); }
    // 1 is an adult, 0 a minor, and -1 means that nothing is stored.
    int Adult() const { return w.store.GetInt(SaveKeys::kAdult, -1); }
    void Hide(const eng::Ref<eng::GameObject>& part) { part->SetActive(false); }

    // Declared before the panel reference, so the reference is released first.
    ComplianceWorld w;
    eng::Ref<CertifictionPanel> panel;
};

// ---------------------------------------------------------------- first view

TEST_F(CertifictionPanelTest, ANewPlayerSeesTheNotCertifiedNoticeAndItsConfirmOpensTheForm) {
    EXPECT_TRUE(ComplianceWorld::Active(panel->NonFinishTip));
    EXPECT_FALSE(ComplianceWorld::Active(panel->CertifictionWindow));
    ComplianceWorld::Click(panel->NonFinishTip, "Panel/Confirm");
    EXPECT_FALSE(ComplianceWorld::Active(panel->NonFinishTip));
    EXPECT_TRUE(ComplianceWorld::Active(panel->CertifictionWindow));
    // Moving from the notice to the form sends nothing; a request needs a submission.
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(CertifictionPanelTest, EveryNoticeButtonCallsItsStep) {
    struct Case {
        eng::Ref<eng::GameObject> notice;
        const char* button;
    };
    for (const Case& c :
         {Case{panel->firstTip, "Panel/Confirm"}, Case{panel->SecondTip, "Panel/Confirm"},
          Case{panel->IDNotCorrectWindow, "Panel/Confirm"},
          Case{panel->NameNotCorrectWindow, "Panel/Confirm"}}) {
        // Each notice is shown by hand, so the check covers its button alone and not the way that
        // leads to it.
        c.notice->SetActive(true);
        ComplianceWorld::Click(c.notice, c.button);
        EXPECT_FALSE(ComplianceWorld::Active(c.notice)) << c.notice->name();
    }
}

TEST_F(CertifictionPanelTest, ThePolicyLinkOpensThePolicyPageAndTheMinorsButtonQuits) {
    panel->CertifictionWindow->SetActive(true);
    ComplianceWorld::Click(panel->CertifictionWindow, "Panel/Policy");
    // Guards the access to the first element below.
    ASSERT_EQ(w.device.opened.size(), 1u);
    EXPECT_EQ(w.device.opened[0],
              "https://policy.test/zhengce/zhengceku/2021-09/01/content_5634661.htm");

    panel->NonAdultTip->SetActive(true);
    ComplianceWorld::Click(panel->NonAdultTip, "Panel/ChildQuit");
    EXPECT_TRUE(w.device.quit);
    EXPECT_TRUE(w.world.quitRequested());
}

// ---------------------------------------------------------------- the form

struct IdLengthCase {
    const char* name;
    std::string id;
    bool sent;
};

class IdLengthTest : public CertifictionPanelTest,
                     public ::testing::WithParamInterface<IdLengthCase> {};

// The form counts characters and not bytes: eighteen Chinese characters are 54 bytes in UTF-8 and
// still go out. What the characters are is left for the service to judge. A rejected id opens its
// own notice, and the click is logged in either case.
TEST_P(IdLengthTest, OnlyEighteenCharactersOfAnyKindReachTheService) {
    Answer(kNotMatched);
    Submit(GetParam().id);
    EXPECT_EQ(Requests(), GetParam().sent ? 1u : 0u);
    EXPECT_EQ(ComplianceWorld::Active(panel->IDNotCorrectWindow), !GetParam().sent);
    EXPECT_EQ(w.LogHasLine("请输入正确的身份证号"), !GetParam().sent);
    EXPECT_TRUE(w.LogHasLine("click submit-------------"));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, IdLengthTest,
    ::testing::Values(IdLengthCase{"Seventeen", "11010519900101123", false},
                      IdLengthCase{"Eighteen", "110105199001011232", true},
                      IdLengthCase{"Nineteen", "1101051990010112321", false},
                      IdLengthCase{"EighteenChinese", "一二三四五六七八九十一二三四五六七八", true},
                      IdLengthCase{"Empty", "", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CertifictionPanelTest, AnEmptyNameIsAskedForAgainWithoutARequest) {
    // The id is valid, so the empty name alone stops the submission.
    Submit(kAdultId, "");
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(ComplianceWorld::Active(panel->NameNotCorrectWindow));
    EXPECT_TRUE(w.LogHasLine("请输入真确名字长度"));
}

TEST_F(CertifictionPanelTest, TheRequestCarriesTheCredentialAndTheFormButTheLogNeither) {
    Answer(kNotMatched);
    // The space and the Chinese characters make the encoding visible: the space becomes a plus
    // sign, and each character three percent-coded bytes.
    Submit(kAdultId, "欧阳 小明");
    ASSERT_EQ(Requests(), 1u);
    const auto& request = CheckRequest();
    EXPECT_EQ(request.method, eng::HttpMethod::Post);
    EXPECT_EQ(request.url, kCheckUrl);
    EXPECT_FALSE(request.followRedirects);
    EXPECT_EQ(request.maxBodyBytes, CertifictionPanel::kAnswerBytes);
    EXPECT_EQ(request.headers.Find("Authorization"),
              std::string("APPCODE ") + ComplianceWorld::kAppcode);
    EXPECT_EQ(request.headers.Find("Content-Type"),
              "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(request.body,
              "cardNo=110105199001011232&realName=%E6%AC%A7%E9%98%B3+%E5%B0%8F%E6%98%8E");
    // Looks through the whole log for the credential, the number and part of the name, so a name
    // that is logged in pieces is caught as well.
    for (const auto& line : w.log.Lines()) {
        EXPECT_EQ(line.text.find(ComplianceWorld::kAppcode), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kAdultId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("小明"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(w.LogMentions("status 200"));
}

TEST_F(CertifictionPanelTest, AnIdNumberCannotAddFieldsToTheForm) {
    Answer(kNotMatched);
    // Exactly eighteen characters, so it passes the length check. Unencoded, its ampersands would
    // split into further fields and give the form a second realName; encoded as %26 and %3D it
    // stays one value.
    Submit("1&realName=x&a=123", kName);
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(CheckRequest().body,
              "cardNo=1%26realName%3Dx%26a%3D123&realName=%E7%8E%8B%E5%B0%8F%E6%98%8E");
}

TEST_F(CertifictionPanelTest, ACheckIsNeverSentUnencrypted) {
    // Changed after the panel was initialised, which still takes effect because the address is
    // looked at on submission.
    w.settings.Set("idcheck_host", "http://idcheck.test");
    Submit();
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(w.LogMentions("idcheck_host is not an https address"));
}

TEST_F(CertifictionPanelTest, ASecondTapWhileWaitingSendsNothingMore) {
    eng::HttpResponse slow;
    slow.outcome = eng::HttpOutcome::Success;
    slow.status = 200;
    slow.body = kNotMatched;
    slow.headers.Add("Date", kNetworkDate);
    // The delay of 10 keeps the first check open while the second tap comes.
    w.fake().SetResponse(kCheckUrl, slow, 10);
    panel->idInput->SetText(kAdultId);
    panel->nameInput->SetText(kName);
    panel->submit();
    EXPECT_FALSE(panel->SubmitBtn->interactable());
    // Called directly, past the disabled button, so the method itself has to refuse while a check
    // is waiting.
    panel->submit();
    w.Frames(12);
    EXPECT_EQ(Requests(), 1u);
    // One answer, one failure: the second tap was not counted either.
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(panel->SubmitBtn->interactable());
}

// ---------------------------------------------------------------- answers

TEST_F(CertifictionPanelTest, AnAdultIsStoredAndThePanelHides) {
    Answer(Verified("2008-10-02"));  // 18 today
    Submit();
    EXPECT_EQ(Adult(), 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(w.LogHasLine("身份无误 & 已成年  --> 进入游戏 --->"));
    // Beijing time from the network, written without leading zeros in month and day.
    EXPECT_EQ(w.store.GetString(SaveKeys::kVerifyDate), "2026/10/2 10:00:00");
}

// A minor's answer does two things: it uses up one of the day's attempts and stores 0 for the
// adult key. The birthday is one day short of eighteen years.
TEST_F(CertifictionPanelTest, EighteenTomorrowIsTheDaysFirstFailureAndRecordsAMinor) {
    Answer(Verified("2008-10-03"));
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(Adult(), 0);
    EXPECT_TRUE(w.LogHasLine("未成年 || 身份信息有误"));

    // Once the tip is read the minor sees the minors' notice with its hours, not the form.
    ComplianceWorld::Click(panel->firstTip, "Panel/Confirm");
    EXPECT_TRUE(ComplianceWorld::Active(panel->NonAdultTip));
    EXPECT_FALSE(ComplianceWorld::Active(panel->CertifictionWindow));
}

TEST_F(CertifictionPanelTest, AnUnknownIdentityCountsAsAFailureAndStaysUncertified) {
    Answer(kNotMatched);
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_EQ(Failures(), 1);
    // With nothing stored the player stays uncertified and is not taken for a minor, so the
    // confirm button below does not lead to the minors' notice.
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
    ComplianceWorld::Click(panel->firstTip, "Panel/Confirm");
    EXPECT_FALSE(ComplianceWorld::Active(panel->NonAdultTip));
}

// The first two failures show the first tip and the third shows the second. From then on a
// submission ends at that tip without a request, until network time reaches a later day in
// Beijing.
TEST_F(CertifictionPanelTest, ThreeFailuresADayThenTheFormRefusesUntilALaterDay) {
    Answer(kNotMatched);
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
    // Hidden by hand, so that the next check sees a tip shown by the next submission and not the
    // old one.
    Hide(panel->firstTip);
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_FALSE(ComplianceWorld::Active(panel->SecondTip));
    Hide(panel->firstTip);
    Submit();
    EXPECT_FALSE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_TRUE(ComplianceWorld::Active(panel->SecondTip));
    EXPECT_EQ(Failures(), 3);
    EXPECT_EQ(Requests(), 3u);

    Hide(panel->SecondTip);
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->SecondTip));
    // Still three: the fourth attempt was refused before anything was sent.
    EXPECT_EQ(Requests(), 3u);

    // A device clock set a day forward lifts nothing: the day is the network's.
    w.clock.Set(eng::DateTime::FromFields(2026, 10, 3, 10, 0, 0));
    Reopen();
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->SecondTip));
    EXPECT_EQ(Failures(), 3);
    EXPECT_EQ(Requests(), 3u);

    // Late the same evening by network time nothing changes either; the next morning the count
    // starts again.
    w.TimeSite("Fri, 02 Oct 2026 15:59:00 GMT");
    Reopen();
    Submit();
    EXPECT_EQ(Requests(), 3u);
    w.TimeSite("Fri, 02 Oct 2026 16:01:00 GMT");
    // The check's answer needs the new date too, since the default would still say 10:00 on 2
    // October.
    Answer(kNotMatched, 200, "Fri, 02 Oct 2026 16:01:00 GMT");
    Reopen();
    Submit();
    EXPECT_EQ(Requests(), 4u);
    // Set back to zero for the new day, then raised by this failure.
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(w.store.GetString(SaveKeys::kVerifyDate), "2026/10/3 0:01:00");
}

TEST_F(CertifictionPanelTest, WithoutNetworkTimeTheCheckWaitsAndTheFormSaysSo) {
    // Takes effect although the panel is already open, because the time is asked for on
    // submission.
    w.fake().RemoveResponse(ComplianceWorld::kTimeUrl);
    Answer(Verified("1990-01-01"));
    Submit();
    EXPECT_EQ(Requests(), 0u);
    // The form tells the player why nothing happens, and the button stays usable for another try.
    EXPECT_EQ(CheckStatus(), CertifictionPanel::kTimeUnavailable);
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
    EXPECT_TRUE(panel->SubmitBtn->interactable());

    w.TimeSite(kNetworkDate);
    // The second try asks for the time again and then sends the check, so one failure to get the
    // time does not last.
    Submit();
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(Adult(), 1);
    EXPECT_EQ(CheckStatus(), "");
}

TEST_F(CertifictionPanelTest, AMinorIsAMinorWhateverTheDeviceClockSays) {
    // By this clock the person born in June 2010 would be 19; by network time, in October 2026,
    // the age is 16.
    w.clock.Set(eng::DateTime::FromFields(2030, 1, 1, 10, 0, 0));
    Answer(Verified("2010-06-15"));
    Submit("310101201006154568");
    EXPECT_EQ(Adult(), 0);
    EXPECT_EQ(w.store.GetString(SaveKeys::kVerifyDate), "2026/10/2 10:00:00");
}

TEST_F(CertifictionPanelTest, ARedirectIsNotFollowedAndNothingIsResent) {
    eng::HttpResponse moved;
    moved.outcome = eng::HttpOutcome::Success;
    // Under HTTP a 307 asks for the same method and body to be sent to the new address, so
    // following it would pass the name and number on to another host.
    moved.status = 307;
    moved.headers.Add("Location", "https://elsewhere.test/idcheck/Post");
    w.fake().SetResponse(kCheckUrl, moved);
    eng::HttpResponse verdict;
    verdict.outcome = eng::HttpOutcome::Success;
    verdict.status = 200;
    // Would certify an adult if it were fetched, so the missing adult key also shows that the
    // redirect was not followed.
    verdict.body = Verified("1990-01-01");
    w.fake().SetResponse("https://elsewhere.test/idcheck/Post", verdict);

    Submit();

    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(w.RequestsTo("https://elsewhere.test/idcheck/Post"), 0u);
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyTime));
    EXPECT_EQ(CheckStatus(), CertifictionPanel::kCheckUnavailable);
}

TEST_F(CertifictionPanelTest, AnAnswerOverTheCapIsNoAnswer) {
    // The padding alone fills the limit, and the JSON around it takes the body over.
    Answer(R"({"error_code": 0, "pad": ")" + std::string(CertifictionPanel::kAnswerBytes, 'x') +
           R"("})");
    Submit();
    EXPECT_EQ(Requests(), 1u);
    // Not even dated, unlike an answer that was read and carried an error code.
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyDate));
    EXPECT_EQ(CheckStatus(), CertifictionPanel::kCheckUnavailable);
    EXPECT_TRUE(w.LogMentions("larger than the limit"));
}

TEST_F(CertifictionPanelTest, ALaterVerifyDateResetsNothingButAnUnreadableOneIsAPastDay) {
    Trust(eng::DateTime::FromFields(2026, 10, 2, 10, 0));
    w.store.SetInt(SaveKeys::kVerifyTime, 3);
    w.store.SetString(SaveKeys::kVerifyDate, "2026/10/5 9:00:00");
    // The saved day, 5 October, lies after today, 2 October. The count is reset for a past day and
    // not for a different one, so it stays at 3.
    panel->UpdateVerifyTime();
    EXPECT_EQ(Failures(), 3);
    // Written under another culture: it can never lock the form for good.
    w.store.SetString(SaveKeys::kVerifyDate, "10/2/2026 9:00:00 AM");
    panel->UpdateVerifyTime();
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(w.LogMentions("saved key verifyDate"));
}

// The code may be a number, a number as text, or missing; none of these is zero, so no attempt is
// used up. The answer was still readable, and therefore its date is stored.
TEST_F(CertifictionPanelTest, AnErrorCodeOtherThanZeroShowsAndCountsNothingButIsDated) {
    for (const std::string body : {R"({"error_code": 10001, "reason": "参数错误"})",
                                   R"({"error_code": "80008"})", R"({"reason": "no code"})"}) {
        // The status 400 does not keep the body from being read.
        Answer(body, 400);
        Submit();
        EXPECT_FALSE(ComplianceWorld::Active(panel->firstTip)) << body;
        EXPECT_FALSE(ComplianceWorld::Active(panel->SecondTip)) << body;
        EXPECT_EQ(Failures(), -99) << body;
        EXPECT_EQ(w.store.GetString(SaveKeys::kVerifyDate), "2026/10/2 10:00:00") << body;
        // Clears the date, so that the next body has to write it again for the check to pass.
        w.store.DeleteAll();
    }
}

struct DiscardCase {
    const char* name;
    const char* body;
};

class DiscardedAnswerTest : public CertifictionPanelTest,
                            public ::testing::WithParamInterface<DiscardCase> {};

// A body that cannot be understood counts as no answer: no tip, no count, no adult flag and no
// date, just a log line. The last of these separates it from an error code, which does leave a
// date.
TEST_P(DiscardedAnswerTest, ChangesNothingAtAll) {
    Answer(GetParam().body);
    Submit();
    EXPECT_EQ(Requests(), 1u);
    EXPECT_FALSE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyTime));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyDate));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
    EXPECT_TRUE(w.LogMentions("identity check answer discarded"));
}

// The first two are not a JSON object, and the next two have a code that is not an integer. The
// others have code 0, which promises a result, and fail further in: the result, the card data or
// the birthday is missing or of the wrong kind. An explicit null for IdCardInfor is not among
// them, as that is what an unmatched identity looks like.
INSTANTIATE_TEST_SUITE_P(
    Answers, DiscardedAnswerTest,
    ::testing::Values(
        DiscardCase{"NotJson", "error_code=0; birthday=unknown"}, DiscardCase{"NotAnObject", "[0]"},
        DiscardCase{"CodeNotAnInteger", R"({"error_code": "zero"})"},
        DiscardCase{"CodeAFraction", R"({"error_code": 0.5})"},
        DiscardCase{"ResultNotAnObject", R"({"error_code": 0, "result": "ok"})"},
        DiscardCase{"ResultNull", R"({"error_code": 0, "result": null})"},
        DiscardCase{"ResultWithoutIdCardInfor", R"({"error_code": 0, "result": {"isok": true}})"},
        DiscardCase{"BirthdayMissing", R"({"error_code": 0, "result": {"IdCardInfor": {}}})"},
        DiscardCase{"BirthdayNull",
                    R"({"error_code": 0, "result": {"IdCardInfor": {"birthday": null}}})"},
        DiscardCase{"BirthdayNotADate",
                    R"({"error_code": 0, "result": {"IdCardInfor": {"birthday": "tomorrow"}}})"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CertifictionPanelTest, NoAnswerAtAllChangesNothing) {
    Submit();  // nothing scripted: a connection error
    EXPECT_EQ(Requests(), 1u);
    EXPECT_FALSE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyDate));
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kVerifyTime));
    // The button must come back after a failed request, or the player could not try again.
    EXPECT_TRUE(panel->SubmitBtn->interactable());
}

// ---------------------------------------------------------------- the age test

struct AgeCase {
    eng::DateTime today;
    const char* birthday;
    bool adult;
};

class CheckAdultTest : public CertifictionPanelTest,
                       public ::testing::WithParamInterface<AgeCase> {};

TEST_P(CheckAdultTest, AdultFromTheEighteenthBirthdayOn) {
    Trust(GetParam().today);
    // In 2031 those born in 2008 and 2009 are all past eighteen, so the rows that expect false
    // would fail if this clock were used.
    w.clock.Set(
        eng::DateTime::FromFields(2031, 1, 1));  // the device's own clock counts for nothing
    EXPECT_EQ(panel->CheckAdult(GetParam().birthday), GetParam().adult)
        << GetParam().birthday << " on " << GetParam().today.ToIso();
}

const eng::DateTime kToday = eng::DateTime::FromFields(2026, 10, 2, 10, 0);

// Month and day are weighed together. On 2 October 2026 a birthday of 2008-09-30 is past although
// 30 is greater than 2, and 2008-11-01 is still ahead although 1 is smaller. The time of day does
// not count: 23:59:59 on the birthday makes an adult at 10:00 already. An empty birthday is no
// adult.
INSTANTIATE_TEST_SUITE_P(
    Birthdays, CheckAdultTest,
    ::testing::Values(AgeCase{kToday, "2008-10-02", true}, AgeCase{kToday, "2008-10-03", false},
                      AgeCase{kToday, "2008-10-01", true}, AgeCase{kToday, "2008-09-30", true},
                      AgeCase{kToday, "2008-11-01", false}, AgeCase{kToday, "2007-12-31", true},
                      AgeCase{kToday, "2009-01-01", false}, AgeCase{kToday, "1990-01-01", true},
                      AgeCase{kToday, "2008/10/2", true},
                      AgeCase{kToday, "2008/10/2 23:59:59", true}, AgeCase{kToday, "", false},
                      // Born on 29 February: adult on 1 March of a common year, not on the 28th.
                      AgeCase{eng::DateTime::FromFields(2026, 2, 28), "2008-02-29", false},
                      AgeCase{eng::DateTime::FromFields(2026, 3, 1), "2008-02-29", true},
                      AgeCase{eng::DateTime::FromFields(2026, 12, 31, 23, 59), "2008-12-31", true},
                      AgeCase{eng::DateTime::FromFields(2026, 1, 1), "2008-01-01", true},
                      AgeCase{eng::DateTime::FromFields(2026, 1, 1), "2008-01-02", false},
                      // 18 by calendar year only, and a birth date still to come.
                      AgeCase{eng::DateTime::FromFields(2026, 1, 1), "2008-12-31", false},
                      AgeCase{kToday, "2027-03-01", false}));

}  // namespace
}  // namespace game::test
