/*
 * Drives buttons and sliders with simulated touches in a test world and checks what they call, how
 * they look and when they let go of their listeners. Controls come either from JSON templates,
 * whose calls are bound by path, component and method name, or from code on a plain box. A touch
 * goes through Tap, Press or Drag at screen positions, and the tests then read counters, tints and
 * rectangles. Component types named in a template must be registered before it is instantiated,
 * which the fixture does for Counter.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace {

using eng::Vec2;

// Receives the calls that a template's button makes, and counts them. Only methods listed in
// Describe can be named as a "method" in JSON; another name makes the instantiation fail.
class Counter : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Counter"; }
    int plays = 0;
    int settings = 0;
    void Play() { ++plays; }
    void Settings() { ++settings; }
    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("Play", &Counter::Play).Operation("Settings", &Counter::Settings);
    }
};

// Builds a panel with a Counter on its root and a button two levels down, and pastes the given
// onClick array into the button. An empty "target" therefore means the panel itself. The button is
// centred at (200, 150) with size 200 × 100, so it covers x 100 to 300 and y 100 to 200.
std::string PanelJson(const std::string& onClick) {
    return R"({
      "name": "Panel",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Counter"}],
      "children": [{
        "name": "Buttons",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{
          "name": "PlayButton",
          "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
                   "anchoredPosition": [200, 150], "sizeDelta": [200, 100]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": )" +
           onClick + R"(}]
        }]
      }]
    })";
}

struct Controls : ::testing::Test {
    UiTestWorld t;
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();
    // Registration has to come before the first InstantiateJson, since the type name "Counter" is
    // looked up there.
    Controls() { t.world.registry().Register<Counter>("Counter"); }
};

TEST_F(Controls, ATemplateButtonCallsItsPersistentOperationsThenCodeListeners) {
    auto panel = t.InstantiateJson("Panel", PanelJson(R"([
        {"target": "", "component": "Counter", "method": "Play"},
        {"target": "", "component": "Counter", "method": "Settings"}])"),
                                   canvas);
    auto counter = panel->GetComponent<Counter>();
    auto button = panel->FindChild("Buttons/PlayButton")->GetComponent<eng::Button>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->onClick.persistentCallCount(), 2u);
    std::vector<std::string> order;
    // Stores the count at the moment the listener runs. "code:1" proves that Play had already been
    // called; the opposite order would give "code:0".
    button->onClick.AddListener([&] { order.push_back("code:" + std::to_string(counter->plays)); });

    t.Tap({200, 150});
    EXPECT_EQ(counter->plays, 1);
    EXPECT_EQ(counter->settings, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"code:1"}));

    t.Tap({50, 50});  // beside the button
    EXPECT_EQ(counter->plays, 1);
}

TEST_F(Controls, ABadPersistentCallNamesTheFileAndTheKey) {
    // Instantiates a panel that has to fail, and looks for the text anywhere in the message, so a
    // case may check just the part it is about. An instantiation that succeeds is reported as a
    // failure too.
    const auto expectError = [&](const std::string& onClick, const std::string& text) {
        try {
            t.InstantiateJson("Panel", PanelJson(onClick), canvas);
            ADD_FAILURE() << "no error for " << onClick;
        } catch (const eng::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    };
    // The full message leads from the file through the object path to the index of the call, here
    // the first, [0].
    expectError(R"([{"target": "", "component": "Counter", "method": "Nope"}])",
                "Test/Panel.json: Panel/Buttons/PlayButton Button.onClick[0]: Counter has no "
                "operation \"Nope\"");
    expectError(R"([{"target": "Missing", "component": "Counter", "method": "Play"}])",
                "no object at the path \"Missing\"");
    expectError(R"([{"target": "Buttons", "component": "Counter", "method": "Play"}])",
                "the object at \"Buttons\" has no Counter");
    expectError(R"([{"target": "", "component": "Nothing", "method": "Play"}])",
                "unknown component type \"Nothing\"");
    expectError(R"([{"component": "Counter", "method": "Play"}])", "needs a \"target\" text");
    EXPECT_EQ(canvas->childCount(), 0u);  // nothing of a failed template is created
}

TEST_F(Controls, AButtonThatIsNotInteractableOrUnderANonInteractableGroupDoesNotClick) {
    auto object = t.Box("Button", canvas, {0, 0, 200, 100});
    auto button = object->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    t.Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    // Two separate switches are tried in turn, the button's own and that of a group on an
    // ancestor. Either one blocks the click, and switching it back lets the clicks through again.
    button->SetInteractable(false);
    t.Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    auto group = canvas->AddComponent<eng::CanvasGroup>();
    group->SetInteractable(false);
    t.Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    // The group's state also reaches the look: the button's image gets the disabled tint although
    // its own switch is on.
    EXPECT_EQ(object->GetComponent<eng::Image>()->tint(), (eng::Color{0.78f, 0.78f, 0.78f, 0.5f}));
    group->SetInteractable(true);
    t.Tap({10, 10});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, APressShrinksTheDrawnButtonAndTintsItWithoutTouchingItsScale) {
    auto object = t.Box("Button", canvas, {100, 100, 200, 100});
    // With a centred pivot, position (200, 150) leaves the box where it was. The scale of 2 then
    // makes it 400 wide, from x 0 to 400.
    UiTestWorld::Rect(object).SetPivot({0.5f, 0.5f});
    UiTestWorld::Rect(object).SetAnchoredPosition({200, 150});
    UiTestWorld::Rect(object).SetLocalScale({2, 2, 1});
    auto button = object->AddComponent<eng::Button>();
    auto image = object->GetComponent<eng::Image>();

    t.Press({200, 150});
    // Gives the press feedback time to reach its end value before it is compared.
    t.Frames(10);
    EXPECT_FLOAT_EQ(button->feedbackScale(), button->pressScale());
    EXPECT_EQ(image->tint(), (eng::Color{0.78f, 0.78f, 0.78f, 1}));
    // The shrinking is kept apart from the local scale, so a scale set by other code survives a
    // press.
    EXPECT_EQ(UiTestWorld::Rect(object).localScale(), (eng::Vec3{2, 2, 1}));
    const auto pressed = t.ui->CollectDrawCommands().at(0);
    // Vertices 0 and 3 lie on opposite sides in x, so their difference is the drawn width and
    // their mean the centre.
    const float width = pressed.vertices[3].position.x - pressed.vertices[0].position.x;
    EXPECT_NEAR(width, 400 * button->pressScale(), 1e-3);
    // It shrinks about its pivot.
    EXPECT_NEAR((pressed.vertices[3].position.x + pressed.vertices[0].position.x) / 2, 200, 1e-3);
    // Hits still see the full size.
    EXPECT_EQ(t.TopHit({395, 150}), object);

    t.Release({200, 150});
    t.Frames(10);
    EXPECT_FLOAT_EQ(button->feedbackScale(), 1);
    EXPECT_EQ(image->tint(), eng::Color::White());
}

TEST_F(Controls, ASliderShowsItsValueByTheFillAnchorsAndFollowsADrag) {
    // The fill has no size of its own (sizeDelta 0), so its width comes from its anchors alone. At
    // value 0.25, anchorMax.x is 0.25, and a quarter of the 400 wide area is 100.
    auto withFill = t.InstantiateJson("Bar", R"({
        "name": "Bar",
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 300], "sizeDelta": [400, 40]},
        "components": [{"type": "Image"},
                       {"type": "Slider", "fillRect": "Fill Area/Fill", "value": 0.25}],
        "children": [{"name": "Fill Area",
                      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "children": [{"name": "Fill", "rect": {"sizeDelta": [0, 0]},
                                    "components": [{"type": "Image"}]}]}]
    })",
                                      canvas);
    auto bar = withFill->GetComponent<eng::Slider>();
    auto& fillRect = UiTestWorld::Rect(withFill->FindChild("Fill Area/Fill"));
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(fillRect.anchorMax(), (Vec2{0.25f, 1}));
    EXPECT_NEAR(fillRect.WorldRect().width, 100, 1e-3);

    std::vector<float> heard;
    bar->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // Values above the range are clamped: 1.5 becomes 1 and the fill takes the whole 400.
    bar->SetValue(1.5f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_NEAR(fillRect.WorldRect().width, 400, 1e-3);

    // The bar starts at x 100 and is 400 wide, so ending at x 400 gives (400 − 100) / 400 = 0.75.
    t.Drag({120, 320}, {400, 320}, 2);
    EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
    EXPECT_FALSE(heard.empty());
    // A slider that is not interactable ignores the drag back and keeps 0.75.
    bar->SetInteractable(false);
    t.Drag({400, 320}, {120, 320}, 2);
    EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
}

}  // namespace

namespace {

// A screen whose button calls back into the screen: the screen holds the button, the button's
// listener holds the screen. Closing the screen must still free both.
class Screen : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Screen"; }
    eng::Ref<eng::Button> button;
};

TEST(ButtonListeners, AreDroppedWhenTheButtonIsDestroyedSoTheScreenIsFreed) {
    UiTestWorld t;
    auto root = t.world.CreateObject("Screen");
    // Weak pointers watch both components without keeping them alive, so expired() tells whether
    // the ring was really broken.
    std::weak_ptr<eng::Component> screenWatch;
    std::weak_ptr<eng::Component> buttonWatch;
    {
        // This handle lives only in the inner block. Left alive until the checks, it would be an
        // owner of its own beside the listener's copy.
        auto screen = root->AddComponent<Screen>();
        screen->button = t.world.CreateObject("Close", root)->AddComponent<eng::Button>();
        // The body needs nothing from the screen; the explicit capture alone closes the ring from
        // listener back to screen.
        screen->button->onClick.AddListener([screen] { (void)screen; });
        screenWatch = screen.Shared();
        buttonWatch = screen->button.Shared();
    }
    t.world.Destroy(root);
    // The test's own handle goes as well, and the frame after it carries out the pending
    // destruction.
    root.Reset();
    t.Frame();
    EXPECT_TRUE(screenWatch.expired());
    EXPECT_TRUE(buttonWatch.expired());
}

}  // namespace
