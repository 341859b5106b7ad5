/*
 * Builds small canvases and checks the draw commands collected from them: their order, geometry,
 * colours, clips and text style. Tests place boxes with components, call CollectDrawCommands
 * directly and compare the result with hand-worked screen rectangles; only one goes through a
 * renderer. Images and meshes arrive as vertices already in screen pixels, text as a local
 * rectangle with a transform. Some tests also compare hits with the drawing, as the two agree for
 * masks but differ for objects waiting to be destroyed.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/Text.h"

namespace {

using eng::DrawCommand;
using eng::Rect;
using eng::Vec2;

// The screen bounds of a command's vertices.
Rect Bounds(const DrawCommand& c) {
    // The limits start inverted, so the first vertex replaces all four. A command without vertices
    // would keep them and give a width of −2e9, so this suits only commands that carry vertices.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Compares with a tolerance, because the corners come out of float transforms.
void ExpectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.width, b.width, 1e-3);
    EXPECT_NEAR(a.height, b.height, 1e-3);
}

// Stands in for a real renderer and keeps what it is sent. Begin and end go into one list and
// submitted commands into another, so the order between the two lists is not recorded.
class RecordingRenderer : public eng::Renderer {
  public:
    std::vector<std::string> calls;
    std::vector<DrawCommand> submitted;
    void BeginFrame(int w, int h, eng::Color) override {
        calls.push_back("begin " + std::to_string(w) + "x" + std::to_string(h));
    }
    void Submit(const DrawCommand& c) override { submitted.push_back(c); }
    void EndFrame() override { calls.push_back("end"); }
    Vec2 MeasureText(std::string_view text, const eng::TextStyle& style, float) override {
        // A simple made-up metric: each byte is as wide as the font size, so "Ab" at size 10
        // measures 20 × 10. Characters that take several bytes count several times.
        return {static_cast<float>(text.size()) * style.size, style.size};
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
};

struct Drawing : ::testing::Test {
    UiTestWorld t;
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();
};

TEST_F(Drawing, AnImageIsATexturedQuadInScreenPixelsWithItsColour) {
    auto box = t.Box("Box", canvas, {100, 200, 300, 150});
    auto image = box->GetComponent<eng::Image>();
    image->SetSprite(eng::Sprite::Solid("Dot", 4, 2));
    image->SetColor({1, 0.5f, 0, 0.8f});

    const auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(c.sprite, image->sprite());
    ExpectRectNear(Bounds(c), {100, 200, 300, 150});
    // Lower-left corner shows the sprite's bottom row: v = 1.
    EXPECT_EQ(c.vertices[0].position, (Vec2{100, 200}));
    // Texture v runs downwards while screen y runs upwards. Vertex 0 is the lower-left corner and
    // gets v = 1, and vertex 2, with uv (1, 0), is the opposite one.
    EXPECT_EQ(c.vertices[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(c.vertices[2].uv, (Vec2{1, 0}));
    EXPECT_EQ(c.vertices[0].color, (eng::Color{1, 0.5f, 0, 0.8f}));
    // Two triangles of three indices each make the quad.
    EXPECT_EQ(c.indices.size(), 6u);
    EXPECT_TRUE(c.clips.empty());
}

TEST_F(Drawing, HorizontalFillShowsThatShareOfTheSprite) {
    auto box = t.Box("Bar", canvas, {0, 0, 400, 40});
    auto image = box->GetComponent<eng::Image>();
    image->SetType(eng::Image::Type::Filled);
    image->SetFillAmount(0.25f);
    auto c = t.ui->CollectDrawCommands().at(0);
    ExpectRectNear(Bounds(c), {0, 0, 100, 40});
    // The sprite is cut off and not squeezed: a quarter of the width shows the quarter of the
    // texture from u 0 to 0.25.
    EXPECT_NEAR(c.vertices[2].uv.x, 0.25f, 1e-6);

    // Origin 1 fills from the right: the same 100 pixels now cover x 300 to 400 and show u from
    // 0.75 on.
    image->SetFillOrigin(1);
    c = t.ui->CollectDrawCommands().at(0);
    ExpectRectNear(Bounds(c), {300, 0, 100, 40});
    EXPECT_NEAR(c.vertices[0].uv.x, 0.75f, 1e-6);
}

TEST_F(Drawing, PreserveAspectAndNativeSizeFollowTheSprite) {
    auto box = t.Box("Icon", canvas, {0, 0, 300, 100});
    auto image = box->GetComponent<eng::Image>();
    image->SetSprite(eng::Sprite::Solid("Icon", 50, 50));
    image->SetPreserveAspect(true);
    // A square sprite in a 300 × 100 box is limited by the height, so it is drawn 100 × 100. It
    // sits at x 0, where centring would put it at x 100.
    ExpectRectNear(Bounds(t.ui->CollectDrawCommands().at(0)), {0, 0, 100, 100});

    // Unlike the aspect setting, which changes only the drawing, this writes the sprite's 50 × 50
    // into the rect itself.
    image->SetNativeSize();
    EXPECT_EQ(UiTestWorld::Rect(box).sizeDelta(), (Vec2{50, 50}));
    ExpectRectNear(UiTestWorld::Rect(box).WorldRect(), {0, 0, 50, 50});
}

TEST_F(Drawing, TextIsATextCommandWithItsLocalRectAndPlacement) {
    auto label = t.Box("Title", canvas, {100, 1700, 600, 100}, false);
    // The scale must show up in the command's transform alone; rect and font size below stay
    // unscaled.
    UiTestWorld::Rect(label).SetLocalScale({2, 2, 1});
    auto text = label->AddComponent<eng::Text>();
    text->SetText("萌宠装箱");
    text->SetFontSize(48);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetBold(true);
    text->SetColor({1, 1, 1, 1});

    const auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(c.text, "萌宠装箱");
    EXPECT_EQ(c.rect, (Rect{0, 0, 600, 100}));  // pivot at the lower-left corner
    EXPECT_FLOAT_EQ(c.style.size, 48);
    EXPECT_TRUE(c.style.bold);
    EXPECT_EQ(c.style.alignH, eng::TextAlignH::Center);
    EXPECT_EQ(c.style.alignV, eng::TextAlignV::Middle);
    // The local corner (600, 100) is doubled and then moved by (100, 1700): 1200 + 100 = 1300 and
    // 200 + 1700 = 1900.
    const eng::Vec3 topRight = c.transform.Apply({600, 100, 0});
    EXPECT_NEAR(topRight.x, 1300, 1e-3);
    EXPECT_NEAR(topRight.y, 1900, 1e-3);

    // Empty text produces no command at all, not one with an empty string.
    text->SetText("");
    EXPECT_TRUE(t.ui->CollectDrawCommands().empty());
}

TEST_F(Drawing, TreeOrderDrawsLaterSiblingsOnTopAndSortedCanvasesAboveAll) {
    auto a = t.Box("A", canvas, {0, 0, 10, 10});
    auto b = t.Box("B", canvas, {20, 0, 10, 10});
    auto bChild = t.Box("BChild", b, {0, 0, 5, 5});
    auto c = t.Box("C", canvas, {40, 0, 10, 10});
    auto sortedCanvas = a->AddComponent<eng::Canvas>();
    // Without this the nested canvas would be drawn in its place in the tree, before B.
    sortedCanvas->SetOverrideSorting(true);
    sortedCanvas->SetSortingOrder(1);
    auto second = t.MakeCanvas("Second");
    auto d = t.Box("D", second, {60, 0, 10, 10});

    // Each command is recognised by its left edge. B and its child share 20, since the child sits
    // at B's corner.
    std::vector<float> order;
    for (const auto& command : t.ui->CollectDrawCommands()) {
        order.push_back(Bounds(command).x);
    }
    // B, B's child, C (first canvas), D (second root canvas), then A with its own order 1.
    EXPECT_EQ(order, (std::vector<float>{20, 20, 40, 60, 0}));
    (void)bChild;
    (void)c;
    (void)d;
}

TEST_F(Drawing, CanvasGroupAlphaMultipliesTheSubtree) {
    auto panel = t.Box("Panel", canvas, {0, 0, 100, 100});
    auto child = t.Box("Child", panel, {0, 0, 50, 50});
    child->GetComponent<eng::Image>()->SetColor({1, 1, 1, 0.5f});
    // The group acts on its own object and on everything below: the panel gets 1 · 0.5 and the
    // child 0.5 · 0.5 = 0.25.
    panel->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_FLOAT_EQ(commands[0].vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(commands[1].vertices[0].color.a, 0.25f);

    // Fully transparent things are not sent at all.
    panel->GetComponent<eng::CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(t.ui->CollectDrawCommands().empty());
}

TEST_F(Drawing, AMaskClipsItsChildrenAndAStencilNotEqualImageDrawsAroundIt) {
    auto guidance = t.Box("Guidance", canvas, {0, 0, 1080, 1920}, false);
    auto aperture = t.Box("Aperture", guidance, {400, 800, 200, 100});
    // The mask still clips with its area although its own image is not drawn.
    aperture->AddComponent<eng::Mask>()->SetShowMaskGraphic(false);
    auto inside = t.Box("Ring", aperture, {0, 0, 200, 100});
    // The negative offset cancels the aperture's position of (400, 800), so the layer covers the
    // whole 1080 × 1920 screen though it is a child of the mask.
    auto dim = t.Box("Dim", aperture, {-400, -800, 1080, 1920});
    eng::Material around;
    // With this comparison the image keeps the mask's rectangle as its clip but is drawn outside
    // it, which the clip's outside flag reports.
    around.SetFloat(eng::Material::kStencilComp, 6);
    dim->GetComponent<eng::Image>()->SetMaterial(around);
    auto outsideMask = t.Box("Label", guidance, {0, 0, 100, 100});

    const auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 3u);  // the mask's own graphic is hidden
    const Rect hole{400, 800, 200, 100};
    ASSERT_EQ(commands[0].clips.size(), 1u);
    EXPECT_EQ(commands[0].clips[0].rect, hole);
    EXPECT_FALSE(commands[0].clips[0].outside);
    ASSERT_EQ(commands[1].clips.size(), 1u);
    EXPECT_EQ(commands[1].clips[0].rect, hole);
    EXPECT_TRUE(commands[1].clips[0].outside);
    // The label is a sibling of the mask and not its child, so no clip applies to it.
    EXPECT_TRUE(commands[2].clips.empty());

    // Hits follow the drawing: the dim layer takes touches around the hole, not in it.
    EXPECT_EQ(t.TopHit({500, 850}), inside);
    EXPECT_EQ(t.TopHit({100, 850}), dim);
    (void)inside;
    (void)outsideMask;
}

TEST_F(Drawing, NestedMasksClipToTheOverlapOfTheirAreas) {
    auto outer = t.Box("Outer", canvas, {0, 0, 500, 500});
    outer->AddComponent<eng::Mask>();
    auto inner = t.Box("Inner", outer, {300, 300, 400, 400});
    inner->AddComponent<eng::Mask>();
    t.Box("Leaf", inner, {0, 0, 400, 400});
    const auto commands = t.ui->CollectDrawCommands();
    // Both masks show their own graphics here, so the order is outer, inner, leaf.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].clips.at(0).rect, (Rect{0, 0, 500, 500}));
    // In x and in y alike, the inner area runs from 300 to 700 and the outer ends at 500, which
    // leaves 200 × 200 from 300 on.
    EXPECT_EQ(commands[2].clips.at(0).rect, (Rect{300, 300, 200, 200}));
}

TEST_F(Drawing, AMeshDrawsItsTrianglesWithVertexColours) {
    auto holder = t.Box("Mesh", canvas, {100, 100, 100, 100}, false);
    auto mesh = holder->AddComponent<eng::Mesh>();
    mesh->SetVertices({{0, 0}, {100, 0}, {0, 100}});
    mesh->SetTriangles({0, 1, 2});
    // There has to be one colour for each vertex, so the list is sized from the mesh; the single
    // colour further down is refused.
    mesh->SetColors(std::vector<eng::Color>(mesh->vertexCount(), {0, 1, 0, 1}));

    auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].sprite, nullptr);
    // Local vertex (100, 0) plus the holder's position (100, 100).
    EXPECT_EQ(commands[0].vertices[1].position, (Vec2{200, 100}));
    for (const auto& v : commands[0].vertices) {
        EXPECT_EQ(v.color, (eng::Color{0, 1, 0, 1}));
    }
    EXPECT_THROW(mesh->SetColors({{1, 0, 0, 1}}), eng::EngineError);
    EXPECT_THROW(mesh->SetTriangles({0, 1, 3}), eng::EngineError);
    // Index 3 does not exist with three vertices. The refused call must leave the former triangles
    // in place.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Drawing, CrossFadeAlphaAdvancesWithTheFrames) {
    auto tip = t.Box("Tip", canvas, {0, 0, 100, 100});
    auto label = t.Box("Text", tip, {0, 0, 100, 100}, false);
    auto text = label->AddComponent<eng::Text>();
    text->SetText("先打完这关哦");
    auto image = tip->GetComponent<eng::Image>();
    image->CrossFadeAlpha(0, 2, true);
    text->CrossFadeAlpha(0, 2, true);

    t.Frames(60);  // one second of two
    EXPECT_NEAR(image->canvasAlpha(), 0.5f, 1e-4);
    EXPECT_NEAR(text->canvasAlpha(), 0.5f, 1e-4);
    const auto half = t.ui->CollectDrawCommands();
    ASSERT_EQ(half.size(), 2u);
    EXPECT_NEAR(half[0].vertices[0].color.a, 0.5f, 1e-4);
    // An image carries the faded alpha in its vertices, a text in its style colour, where it
    // multiplies the text's own alpha.
    EXPECT_NEAR(half[1].style.color.a, 0.5f * text->color().a, 1e-4);

    t.Frames(60);
    EXPECT_FLOAT_EQ(image->canvasAlpha(), 0);
    EXPECT_FALSE(image->fading());
    // Once faded to 0 both graphics drop out of the commands, although the objects are still
    // active.
    EXPECT_TRUE(t.ui->CollectDrawCommands().empty());

    // The faded alpha stays until set again; a zero duration sets it at once.
    image->CrossFadeAlpha(1, 0, false);
    EXPECT_FLOAT_EQ(image->canvasAlpha(), 1);

    // A hidden graphic does not fade on.
    image->CrossFadeAlpha(0, 1, false);
    // Half of the one-second fade has passed. The 60 frames while hidden would finish it if they
    // counted, so 0.5 shows that it stood still.
    t.Frames(30);
    tip->SetActive(false);
    t.Frames(60);
    EXPECT_NEAR(image->canvasAlpha(), 0.5f, 1e-4);
}

TEST_F(Drawing, WithDrawingOnTheCommandsGoToTheRenderer) {
    RecordingRenderer renderer;
    // Provided under the interface type, since that is how the drawing code gets at it.
    t.world.Provide<eng::Renderer>(renderer);
    t.Box("Box", canvas, {0, 0, 10, 10});
    t.Frame();
    EXPECT_TRUE(renderer.calls.empty());  // headless: no drawing unless asked

    t.world.SetDrawing(true);
    t.Frame();
    // The undrawn frame before left no entries, so this is exactly one begin and end pair with the
    // screen size.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"begin 1080x1920", "end"}));
    EXPECT_EQ(renderer.submitted.size(), 1u);
}

TEST_F(Drawing, PixelPerfectCanvasesRoundCornersToWholePixels) {
    canvas->GetComponent<eng::Canvas>()->SetPixelPerfect(true);
    t.Box("Box", canvas, {10.4f, 20.6f, 30, 30});
    const auto c = t.ui->CollectDrawCommands().at(0);
    // Rounds to the nearest pixel and does not cut off: 10.4 becomes 10, 20.6 becomes 21.
    EXPECT_EQ(c.vertices[0].position, (Vec2{10, 21}));
}

}  // namespace

namespace {

// A screen closed this frame goes at its end; until then it is not drawn (the screen that opened
// in its place draws alone) but still takes part otherwise.
TEST_F(Drawing, AnObjectWhoseDestructionIsPendingIsNotDrawnButStillHit) {
    auto closing = t.Box("Closing", canvas, {0, 0, 200, 200});
    t.Box("Inside", closing, {10, 10, 50, 50});
    t.Box("Staying", canvas, {300, 0, 100, 100});
    ASSERT_EQ(t.ui->CollectDrawCommands().size(), 3u);
    // Only the parent is destroyed, but its child has to vanish from the drawing with it, which
    // leaves one command of three.
    t.world.Destroy(closing);
    const auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    ExpectRectNear(Bounds(commands[0]), {300, 0, 100, 100});
    // The point (100, 100) lies outside the inner box, which ends at 60, so the closing object
    // itself is hit.
    EXPECT_EQ(t.TopHit({100, 100}), closing);
    // The step carries out the destruction; the drawing stays as it already was.
    t.world.Step(0.01);
    EXPECT_EQ(t.ui->CollectDrawCommands().size(), 1u);
}

}  // namespace
