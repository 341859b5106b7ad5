/*
 * Checks how a share result turns into undo items. One half drives the open "RevokeUI" screen,
 * either by handing results straight to its handlers or by clicking through the share menu; the
 * other half runs the share service alone with a handler of its own. Both paths meet in the result
 * handler: a success pays three items and closes the screen, while a cancel or a failure leaves a
 * log line. The service holds a result back until the next frame and needs consent before its menu
 * works, so the tests grant consent first and step a frame before they check.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "game/progress/RevokeUI.h"

namespace {

// Starts each test on an open undo screen with a count of zero, so the later checks can read the
// count itself as the amount paid.
struct UndoScreen : ::testing::Test {
    MenuWorld m;
    void SetUp() override {
        m.OpenOnly("RevokeUI");
        m.energy().SetRevokeCount(0);
    }
    game::RevokeUI& screen() { return *game::RevokeUI::instance; }
};

// The builder is static and works from the settings alone, so no screen state enters the card. The
// link is given twice, as url and as titleUrl, and the two must stay equal.
TEST_F(UndoScreen, TheShareCardCarriesTheGamesTextsAndTheBuildsHosts) {
    const auto content = game::RevokeUI::BuildShareContent(m.settings);
    EXPECT_EQ(content.text,
              "传统拼图玩法和消除玩法相结合，三十多种可爱动物元素的搭配，以及温暖治愈的小故事，"
              "相信总有能让你心动的一面！");
    EXPECT_EQ(content.title, "萌宠装箱");
    EXPECT_EQ(content.imageUrl, "https://share.example.test/resource/Snugglefill/1.jpg");
    EXPECT_EQ(content.titleUrl, "https://store.example.test/app/4242");
    EXPECT_EQ(content.url, content.titleUrl);
    EXPECT_EQ(content.contentType, 7);
}

// One row of the result table: what the handler is given and what must hold one frame later. The
// undo count starts from zero in each row.
struct ResultCase {
    const char* name;
    eng::ShareState state;
    eng::Json result;
    // Null marks a state that has no message of its own to look for.
    const char* line;
    int undoAfter;
    bool stillOpen;
};

TEST_F(UndoScreen, ShareResultsByState) {
    const ResultCase cases[] = {
        {"cancel", eng::ShareState::Cancel, eng::Json::object(), "cancel !", 0, true},
        {"fail with both entries", eng::ShareState::Fail,
         eng::Json{{"stack", "at Share()"}, {"msg", "no network"}},
         "fail! throwable stack = at Share(); error msg = no network", 0, true},
        {"fail without entries", eng::ShareState::Fail, eng::Json::object(),
         "fail! throwable stack = ; error msg = ", 0, true},
        {"fail with only a message", eng::ShareState::Fail, eng::Json{{"msg", "denied"}},
         "fail! throwable stack = ; error msg = denied", 0, true},
        {"begin", eng::ShareState::Begin, eng::Json::object(), nullptr, 0, true},
        {"upload begun", eng::ShareState::UploadBegin, eng::Json::object(), nullptr, 0, true},
        {"success", eng::ShareState::Success, eng::Json{{"platform", "Wechat"}},
         "分享微信好友，获得撤销道具3个", 3, false},
    };
    // A success closes the screen, so a row placed after one needs it opened again. In the present
    // order success comes last and the screen is still open from the row before.
    for (const auto& c : cases) {
        if (!m.ui().IsOpen("RevokeUI")) {
            m.ui().Open("RevokeUI");
            m.t.Frames(1);
        }
        // Count and captured log are reset per row. Otherwise the "cancel !" of the first row
        // could still be found when the begin rows check that it is absent.
        m.energy().SetRevokeCount(0);
        m.t.log.ClearCapture();
        screen().OnShareResultHandler(1, c.state, 22, c.result);
        m.t.Frames(1);
        if (c.line != nullptr) {
            EXPECT_TRUE(m.Logged(c.line)) << c.name;
        } else {
            EXPECT_TRUE(m.t.log.Lines().empty() || !m.Logged("cancel !")) << c.name;
        }
        EXPECT_EQ(m.energy().GetRevokeCount(), c.undoAfter) << c.name;
        EXPECT_EQ(m.ui().IsOpen("RevokeUI"), c.stillOpen) << c.name;
    }
}

// The result is logged as a heading, then its JSON, then the reward line. The lines are read by
// index, so the capture has to be emptied just before the call, and the size is asserted first to
// keep the indexing in range.
TEST_F(UndoScreen, SuccessLogsTheResultTableInOrder) {
    m.t.log.ClearCapture();
    screen().OnShareResultHandler(4, eng::ShareState::Success, 23, eng::Json{{"platform", "x"}});
    const auto& lines = m.t.log.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "share successfully - share result :");
    EXPECT_EQ(lines[1].text, R"({"platform":"x"})");
    EXPECT_EQ(lines[2].text, "分享微信好友，获得撤销道具3个");
}

// A result can come in after the player has closed the screen. The handler must still be callable
// then: it pays the three items, and its own attempt to close ends in exactly one error from the
// UI.
TEST_F(UndoScreen, ASuccessAfterTheCloseStillPaysAndTheCloseIsRefused) {
    m.Click("RevokeClose");
    EXPECT_FALSE(m.ui().IsOpen("RevokeUI"));
    screen().OnShareResultHandler(2, eng::ShareState::Success, 22, eng::Json::object());
    EXPECT_EQ(m.energy().GetRevokeCount(), 3);
    EXPECT_EQ(m.t.ErrorsContaining("there has no ui opened  with name RevokeUI"), 1u);
}

// Goes the whole way from button to reward. The checks after the pick have no frame step of their
// own, so they rely on the click helper to bring the queued result through the main loop. The
// copied text is the same store link the share card carries.
TEST_F(UndoScreen, PickingWeChatInTheMenuAddsThreeAndClosesAndCopiesTheLink) {
    m.Click("ADRevoke");
    EXPECT_TRUE(m.Logged("RevokeUI.ADRevokeOnClick"));
    EXPECT_TRUE(m.Logged("RevokeUI.ShareMessage"));
    ASSERT_TRUE(m.share->menuOpen());
    EXPECT_TRUE(m.Active("Sheet"));
    m.Click("WeChat");
    EXPECT_EQ(m.energy().GetRevokeCount(), 3);
    EXPECT_FALSE(m.ui().IsOpen("RevokeUI"));
    EXPECT_FALSE(m.share->menuOpen());
    EXPECT_EQ(m.share->copiedText(), "https://store.example.test/app/4242");
}

// Closing the menu without a pick yields a cancel result, so nothing is paid, nothing is copied
// and the undo screen stays open for another try.
TEST_F(UndoScreen, ClosingTheMenuIsACancelAndTheScreenStays) {
    m.Click("ADRevoke");
    m.Click("Close");
    m.t.Frames(1);
    EXPECT_TRUE(m.Logged("cancel !"));
    EXPECT_EQ(m.energy().GetRevokeCount(), 0);
    EXPECT_TRUE(m.ui().IsOpen("RevokeUI"));
    EXPECT_FALSE(m.share->menuOpen());
    EXPECT_TRUE(m.share->copiedText().empty());
}

// "0" reports through the error log, "2" leaves a log line and "1" adds none, which the unchanged
// line count shows. A restored scene is logged as its path directly followed by its parameters as
// JSON, with "null" in their place when there are none.
TEST_F(UndoScreen, CallbackMessagesAndRestoredScenes) {
    screen().Callback("0");
    EXPECT_EQ(m.t.ErrorsContaining("====保存成功"), 1u);
    screen().Callback("2");
    EXPECT_TRUE(m.Logged("======保存失败，文件或路径错误"));
    const auto before = m.t.log.Lines().size();
    screen().Callback("1");
    EXPECT_EQ(m.t.log.Lines().size(), before);
    screen().OnRestoreScene({"scene/level", eng::Json{{"level", 3}}});
    EXPECT_TRUE(m.Logged(R"(scene/level{"level":3})"));
    screen().OnRestoreScene({"scene/home", std::nullopt});
    EXPECT_TRUE(m.Logged("scene/homenull"));
}

// Authorisation has a handler separate from sharing. Even a success there must leave the undo
// count at zero, or authorising would earn the share reward.
TEST_F(UndoScreen, AuthorisationResultsAreOnlyLogged) {
    screen().OnAuthResultHandler(1, eng::ShareState::Success, 22, eng::Json{{"token", "t"}});
    EXPECT_TRUE(m.Logged("authorize success !Platform :Wechat"));
    screen().OnAuthResultHandler(1, eng::ShareState::Cancel, 22, eng::Json::object());
    EXPECT_TRUE(m.Logged("cancel !"));
    EXPECT_EQ(m.energy().GetRevokeCount(), 0);
}

TEST(LocalShare, ResultsArriveOnTheMainLoopNotInsideTheCall) {
    MenuWorld m;
    int calls = 0;
    eng::ShareState last = eng::ShareState::Begin;
    m.share->SetShareResultHandler([&](int, eng::ShareState state, int, const eng::Json&) {
        ++calls;
        last = state;
    });
    // Consent has to be given before the menu is asked for; without it the request ends in a
    // failure, as the next test shows.
    m.share->SubmitPolicyGrantResult(true);
    const int id = m.share->ShowPlatformList({}, eng::ShareContent{}, 228, 228);
    EXPECT_GT(id, 0);
    m.share->Pick(eng::SharePlatform::kWeChatMoments);
    EXPECT_EQ(calls, 0);
    m.t.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, eng::ShareState::Success);
}

// No consent is given here. The direct share stays silent even after a frame, while the menu
// request reports one failure with a message and opens nothing.
TEST(LocalShare, ADirectShareReportsNothingAndWithoutConsentTheMenuFails) {
    MenuWorld m;
    std::vector<eng::ShareState> states;
    eng::Json lastResult;
    m.share->SetShareResultHandler([&](int, eng::ShareState state, int, const eng::Json& r) {
        states.push_back(state);
        lastResult = r;
    });
    m.share->ShareTo(eng::SharePlatform::kWeChat, eng::ShareContent{});
    m.t.Frames(1);
    EXPECT_TRUE(states.empty());
    m.share->ShowPlatformList({}, eng::ShareContent{}, 0, 0);
    m.t.Frames(1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], eng::ShareState::Fail);
    EXPECT_TRUE(lastResult.contains("msg"));
    EXPECT_FALSE(m.share->menuOpen());
}

// Setting a handler replaces the earlier one instead of adding to it. Closing the menu produces
// the single result that tells the two apart.
TEST(LocalShare, TheLastHandlerSetWins) {
    MenuWorld m;
    int first = 0;
    int second = 0;
    m.share->SetShareResultHandler([&](int, eng::ShareState, int, const eng::Json&) { ++first; });
    m.share->SetShareResultHandler([&](int, eng::ShareState, int, const eng::Json&) { ++second; });
    m.share->SubmitPolicyGrantResult(true);
    m.share->ShowPlatformList({}, eng::ShareContent{}, 0, 0);
    m.share->CloseMenu();
    m.t.Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace

namespace {

TEST(LocalShare, AMenuTemplateWithoutItsButtonsRaisesNamingItAndLeavesNoMenu) {
    MenuWorld m;
    // This prefab has no share buttons at the expected paths, so building the menu from it must
    // fail.
    eng::LocalShareService broken(m.t.world, "Prefabs/UI/PlotUI");
    broken.SubmitPolicyGrantResult(true);
    try {
        broken.ShowPlatformList({}, eng::ShareContent{}, 0, 0);
        // FAIL returns from the test at once, so a call that does not throw is reported here and
        // the check below the catch is not reached.
        FAIL() << "no error";
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("Sheet/WeChat"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(broken.menuOpen());
}

}  // namespace
