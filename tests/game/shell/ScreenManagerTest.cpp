/*
 * Drives the screen manager singleton through opening, closing and finding screens by name, and
 * checks the object tree that results under the screen root. The fixture builds a new world for
 * each test, registers the two test screens and only then adds the game entry. Hook calls reach
 * the tests through a static journal that outlives the world, so it has to be emptied before each
 * test. Complaints from the manager are checked by counting logged errors that contain a given
 * text.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/shell/ScreenNames.h"

namespace {

// A screen that counts its hooks.
class TestScreen : public game::UIBase {
  public:
    std::string_view TypeName() const override { return "TestScreen"; }
    // Static because the manager creates the screens itself; one list also keeps the order of
    // calls across several screens.
    static inline std::vector<std::string> journal;
    void OnOpen(const game::UIParams&) override {
        journal.push_back("open " + gameObject().name());
    }
    void OnClose(const game::UIParams&) override {
        journal.push_back("close " + gameObject().name());
    }
};

// A screen with a creation step of its own: the base step does not run.
class OwnCreationScreen : public game::UIBase {
  public:
    std::string_view TypeName() const override { return "OwnCreationScreen"; }
    // Replaces the base Awake completely, so a screen of this type ends up with neither a Canvas
    // nor a GraphicRaycaster.
    void Awake() override {}
};

struct ScreenManager : ::testing::Test {
    GameTestWorld t;
    void SetUp() override {
        // Both types have to be known by name before the game entry is added and screens get
        // created.
        t.world.registry().Register<TestScreen>("TestScreen");
        t.world.registry().Register<OwnCreationScreen>("OwnCreationScreen");
        TestScreen::journal.clear();
        t.AddGameEntry();
    }
    game::UIManager& ui() { return game::Singleton<game::UIManager>::Instance(); }
};

TEST_F(ScreenManager, GameEntryOpensTheStartScreenBeforeItsFirstFrame) {
    t.Frames(1);
    EXPECT_TRUE(ui().IsOpen("StartUI"));
    EXPECT_EQ(ui().UIRoot()->name(), "UIRoot");
    EXPECT_EQ(ui().UIRoot()->child(0)->name(), "StartUI(Clone)");
    EXPECT_EQ(TestScreen::journal, std::vector<std::string>{"open StartUI(Clone)"});
}

TEST_F(ScreenManager, OpeningAnOpenNameIsLoggedAndLeavesOneScreen) {
    ui().Open("EnergyUI");
    ui().Open("EnergyUI");
    t.Frames(1);
    EXPECT_EQ(t.ErrorsContaining("there is already has a opened ui name with EnergyUI"), 1u);
    EXPECT_EQ(t.ChildrenNamed(ui().UIRoot(), "EnergyUI(Clone)"), 1u);
}

TEST_F(ScreenManager, ClosingAClosedNameIsLoggedAndChangesNothing) {
    ui().Open("EnergyUI");
    ui().Close("TimeUI");
    EXPECT_EQ(t.ErrorsContaining("there has no ui opened  with name TimeUI"), 1u);
    EXPECT_TRUE(ui().IsOpen("EnergyUI"));
}

// Close has to free the name at once, or the second Open would be refused as a duplicate. The old
// object may linger until the frame has run, so its handle and the child count are checked after
// that.
TEST_F(ScreenManager, CloseThenOpenInOneFrameGivesAFreshScreen) {
    ui().Open("TimeUI");
    const auto first = ui().Find("TimeUI");
    ui().Close("TimeUI");
    ui().Open("TimeUI");
    const auto second = ui().Find("TimeUI");
    EXPECT_NE(first, second);
    t.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(t.ChildrenNamed(ui().UIRoot(), "TimeUI(Clone)"), 1u);
    // Both manager messages matched in the tests above contain "ui", so a count of zero rules out
    // either of them.
    EXPECT_EQ(t.ErrorsContaining("ui"), 0u);
}

TEST_F(ScreenManager, ScreensStackInTheOrderTheyWereOpened) {
    ui().Open("EnergyUI");
    ui().Open("TimeUI");
    const auto root = ui().UIRoot();
    EXPECT_EQ(root->child(root->childCount() - 1)->name(), "TimeUI(Clone)");
}

TEST_F(ScreenManager, CloseAllClosesInOpeningOrderAndIsQuietWhenEmpty) {
    ui().CloseAll();
    EXPECT_EQ(t.ErrorsContaining(""), 0u);
    ui().Open("EnergyUI");
    ui().Open("TimeUI");
    // Drops the entries written by the two opens, leaving the closes alone to compare.
    TestScreen::journal.clear();
    ui().CloseAll();
    EXPECT_EQ(TestScreen::journal,
              (std::vector<std::string>{"close EnergyUI(Clone)", "close TimeUI(Clone)"}));
    EXPECT_FALSE(ui().IsOpen("EnergyUI"));
    EXPECT_FALSE(ui().IsOpen("TimeUI"));
}

// A failed Open must leave no record, or the next attempt at that name would be treated as already
// open.
TEST_F(ScreenManager, ANameWithoutATemplateFailsAndIsNotRecorded) {
    EXPECT_THROW(ui().Open("CollectUI"), eng::EngineError);
    EXPECT_FALSE(ui().IsOpen("CollectUI"));
    EXPECT_THROW(ui().Open("NoScreen"), eng::EngineError);
    EXPECT_FALSE(ui().IsOpen("NoScreen"));
}

TEST_F(ScreenManager, TheBaseCreationStepGivesAScreenItsCanvasAndRaycaster) {
    ui().Open("EnergyUI");
    const auto screen = ui().Find("EnergyUI")->gameObjectRef();
    ASSERT_TRUE(screen->GetComponent<eng::Canvas>());
    EXPECT_TRUE(screen->GetComponent<eng::Canvas>()->pixelPerfect());
    EXPECT_TRUE(screen->GetComponent<eng::GraphicRaycaster>());

    ui().Open("OwnCreation");
    const auto own = ui().Find("OwnCreation")->gameObjectRef();
    EXPECT_FALSE(own->GetComponent<eng::Canvas>());
    EXPECT_FALSE(own->GetComponent<eng::GraphicRaycaster>());
}

TEST_F(ScreenManager, TheScreenRootSurvivesASceneLoad) {
    ui().Open("EnergyUI");
    // This loader builds nothing, so whatever is found after the load was carried over from before
    // it.
    t.world.SetSceneLoader([](eng::World&, const std::string&) {});
    t.world.LoadScene("main");
    t.Frames(1);
    EXPECT_TRUE(ui().UIRoot());
    EXPECT_TRUE(ui().IsOpen("EnergyUI"));
}

}  // namespace
