#include <gtest/gtest.h>

#include <string>

#include "ComplianceWorld.h"
#include "engine/net/HttpResponse.h"
#include "game/shell/SaveKeys.h"

namespace game::test {
namespace {

constexpr const char* kCheckUrl = "https://idcheck.test/idcheck/Post";
constexpr const char* kAdultId = "110105199001011232";
constexpr const char* kName = "王小明";

std::string Verified(const std::string& birthday) {
    return R"({"error_code": 0, "reason": "成功", "result": {"isok": true, "IdCardInfor": )"
           R"({"birthday": ")" +
           birthday + R"(", "sex": "男"}}})";
}
const std::string kNotMatched =
    R"({"error_code": 0, "reason": "不匹配", "result": {"isok": false, "IdCardInfor": null}})";

class CertifictionPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        panel = w.CreatePanel();
        panel->Init(false, false);
        w.Frames(1);
    }

    void Answer(const std::string& body, long status = 200) {
        eng::HttpResponse response;
        response.outcome = status < 400 ? eng::HttpOutcome::Success : eng::HttpOutcome::HttpError;
        response.status = status;
        response.body = body;
        w.fake().SetResponse(kCheckUrl, response);
    }
    void Submit(const std::string& id = kAdultId, const std::string& name = kName) {
        panel->idInput->SetText(id);
        panel->nameInput->SetText(name);
        panel->SubmitBtn->onClick.Invoke();
        w.Frames(3);
    }
    std::size_t Requests() { return w.fake().Requests().size(); }
    int Failures() const { return w.store.GetInt(SaveKeys::kVerifyTime, -99); }
    int Adult() const { return w.store.GetInt(SaveKeys::kAdult, -1); }
    void Hide(const eng::Ref<eng::GameObject>& part) { part->SetActive(false); }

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
        c.notice->SetActive(true);
        ComplianceWorld::Click(c.notice, c.button);
        EXPECT_FALSE(ComplianceWorld::Active(c.notice)) << c.notice->name();
    }
}

TEST_F(CertifictionPanelTest, ThePolicyLinkOpensThePolicyPageAndTheMinorsButtonQuits) {
    panel->CertifictionWindow->SetActive(true);
    ComplianceWorld::Click(panel->CertifictionWindow, "Panel/Policy");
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
    Submit(kAdultId, "");
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(ComplianceWorld::Active(panel->NameNotCorrectWindow));
    EXPECT_TRUE(w.LogHasLine("请输入真确名字长度"));
}

TEST_F(CertifictionPanelTest, TheRequestCarriesTheCredentialAndTheFormButTheLogNeither) {
    Answer(kNotMatched);
    Submit(kAdultId, "欧阳 小明");
    ASSERT_EQ(Requests(), 1u);
    const auto& request = w.fake().Requests()[0].request;
    EXPECT_EQ(request.method, eng::HttpMethod::Post);
    EXPECT_EQ(request.url, kCheckUrl);
    EXPECT_EQ(request.headers.Find("Authorization"),
              std::string("APPCODE ") + ComplianceWorld::kAppcode);
    EXPECT_EQ(request.headers.Find("Content-Type"),
              "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(request.body,
              "cardNo=110105199001011232&realName=%E6%AC%A7%E9%98%B3+%E5%B0%8F%E6%98%8E");
    for (const auto& line : w.log.Lines()) {
        EXPECT_EQ(line.text.find(ComplianceWorld::kAppcode), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kAdultId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("小明"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(w.LogMentions("status 200"));
}

TEST_F(CertifictionPanelTest, AnIdNumberCannotAddFieldsToTheForm) {
    Answer(kNotMatched);
    Submit("1&realName=x&a=123", kName);
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(w.fake().Requests()[0].request.body,
              "cardNo=1%26realName%3Dx%26a%3D123&realName=%E7%8E%8B%E5%B0%8F%E6%98%8E");
}

TEST_F(CertifictionPanelTest, ACheckIsNeverSentUnencrypted) {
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
    w.fake().SetResponse(kCheckUrl, slow, 10);
    panel->idInput->SetText(kAdultId);
    panel->nameInput->SetText(kName);
    panel->submit();
    EXPECT_FALSE(panel->SubmitBtn->interactable());
    panel->submit();
    w.Frames(12);
    EXPECT_EQ(Requests(), 1u);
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
    EXPECT_EQ(w.store.GetString(SaveKeys::kVerifyDate), "2026/10/2 10:00:00");
}

TEST_F(CertifictionPanelTest, EighteenTomorrowIsTheDaysFirstFailureAndRecordsAMinor) {
    Answer(Verified("2008-10-03"));
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(Failures(), 1);
    EXPECT_EQ(Adult(), 0);
    EXPECT_TRUE(w.LogHasLine("未成年 || 身份信息有误"));
}

TEST_F(CertifictionPanelTest, AnUnknownIdentityCountsAsAFailureAndStaysUncertified) {
    Answer(kNotMatched);
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
    EXPECT_EQ(Failures(), 1);
    EXPECT_FALSE(w.store.HasKey(SaveKeys::kAdult));
}

TEST_F(CertifictionPanelTest, ThreeFailuresADayThenTheFormRefusesUntilALaterDay) {
    Answer(kNotMatched);
    Submit();
    EXPECT_TRUE(ComplianceWorld::Active(panel->firstTip));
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
    EXPECT_EQ(Requests(), 3u);

    // Late the same evening nothing changes; the next morning the count starts again.
    w.clock.Set(eng::DateTime::FromFields(2026, 10, 2, 23, 59, 0));
    w.CreatePanel()->Init(false, false);
    EXPECT_EQ(Failures(), 3);
    w.clock.Set(eng::DateTime::FromFields(2026, 10, 3, 0, 1, 0));
    w.CreatePanel()->Init(false, false);
    EXPECT_EQ(Failures(), 0);
}

TEST_F(CertifictionPanelTest, ALaterVerifyDateOrAnUnreadableOneResetsNothing) {
    w.store.SetInt(SaveKeys::kVerifyTime, 3);
    w.store.SetString(SaveKeys::kVerifyDate, "2026/10/5 9:00:00");
    panel->UpdateVerifyTime();
    EXPECT_EQ(Failures(), 3);
    w.store.SetString(SaveKeys::kVerifyDate, "10/1/2026 9:00:00 AM");
    panel->UpdateVerifyTime();
    EXPECT_EQ(Failures(), 3);
    EXPECT_TRUE(w.LogMentions("saved key verifyDate"));
}

TEST_F(CertifictionPanelTest, AnErrorCodeOtherThanZeroShowsAndCountsNothingButIsDated) {
    for (const std::string body :
         {R"({"error_code": 10001, "reason": "参数错误"})",
          R"({"error_code": "80008", "result": null})", R"({"reason": "no code"})"}) {
        Answer(body, 400);
        Submit();
        EXPECT_FALSE(ComplianceWorld::Active(panel->firstTip)) << body;
        EXPECT_FALSE(ComplianceWorld::Active(panel->SecondTip)) << body;
        EXPECT_EQ(Failures(), -99) << body;
        EXPECT_EQ(w.store.GetString(SaveKeys::kVerifyDate), "2026/10/2 10:00:00") << body;
        w.store.DeleteAll();
    }
}

struct DiscardCase {
    const char* name;
    const char* body;
};

class DiscardedAnswerTest : public CertifictionPanelTest,
                            public ::testing::WithParamInterface<DiscardCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Answers, DiscardedAnswerTest,
    ::testing::Values(
        DiscardCase{"NotJson", "error_code=0; birthday=unknown"}, DiscardCase{"NotAnObject", "[0]"},
        DiscardCase{"CodeNotAnInteger", R"({"error_code": "zero"})"},
        DiscardCase{"CodeAFraction", R"({"error_code": 0.5})"},
        DiscardCase{"ResultNotAnObject", R"({"error_code": 0, "result": "ok"})"},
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
    w.clock.Set(GetParam().today);
    EXPECT_EQ(panel->CheckAdult(GetParam().birthday), GetParam().adult)
        << GetParam().birthday << " on " << GetParam().today.ToIso();
}

const eng::DateTime kToday = eng::DateTime::FromFields(2026, 10, 2, 10, 0);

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
                      AgeCase{eng::DateTime::FromFields(2026, 1, 1), "2008-01-02", false}));

}  // namespace
}  // namespace game::test
