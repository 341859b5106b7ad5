/*
 * Checks how a skeleton is loaded, posed and drawn, first on a small fixture with worked numbers,
 * then on the shipped models. Tests set a time on the component and read back bones and slots, or
 * collect the ui's draw commands and compare the bounds of their vertices with expected
 * rectangles. Initialize loads the data named by the path, so bad content surfaces there, or
 * straight from the parser.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../ui/UiTestWorld.h"
#include "engine/anim/AnimalSkeleton.h"
#include "engine/anim/RegisterAnimComponents.h"

namespace {

using eng::AnimalSkeleton;
using eng::Rect;
using eng::Vec2;

// Smallest rectangle around a command's vertices, as corner plus size. The extremes start inverted
// so that the first vertex replaces all four; a command without vertices would give a negative
// size, which no expected rectangle here matches.
Rect Bounds(const eng::DrawCommand& c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.width, b.width, 1e-3);
    EXPECT_NEAR(a.height, b.height, 1e-3);
}

// The fixture animal at the centre of a 1080 × 1920 canvas, its drawing rectangle 100 × 80.
struct Skeletons : ::testing::Test {
    UiTestWorld t{std::string(SNUGGLEFILL_FIXTURES) + "/anim"};
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();
    eng::Ref<AnimalSkeleton> animal;

    Skeletons() {
        // Must come before InstantiateJson, which needs the type named in the template to be
        // registered.
        eng::RegisterAnimComponents(t.world.registry());
        auto object = t.InstantiateJson("Animale", R"({
            "name": "Animale",
            "rect": {"sizeDelta": [100, 80]},
            "components": [{"type": "AnimalSkeleton",
                            "skeletonData": "AnimationModel/Fixture/Skeleton",
                            "startingAnimation": "Standby"}]
        })",
                                        canvas);
        animal = object->GetComponent<AnimalSkeleton>();
    }
};

// The values fit a smoothstep, 3u² - 2u³, over the first second. At u = 0.25 it is 0.15625, so a
// rotation key of 20 gives 90 + 3.125 and a translation key of 8 gives 10 + 1.25. Linear easing
// would give 95 and 12 there but the same values at 0.5, so the 0.25 case tells the two apart.
TEST_F(Skeletons, KeysAreEasedSmoothlyBetweenAndAddToTheRestPose) {
    ASSERT_TRUE(animal->isLoaded());
    EXPECT_EQ(animal->animationName(), "Standby");
    struct Case {
        double time;
        float rotation;  // rest 90 plus the eased key value
        float y;         // rest 10 plus the eased translation
    };
    for (const Case c : {Case{0, 90, 10}, Case{0.25, 93.125f, 11.25f}, Case{0.5, 100, 14},
                         Case{1, 110, 18}, Case{1.5, 100, 14}}) {
        animal->SetTime(c.time);
        const auto head = animal->SampleBone("head");
        EXPECT_NEAR(head.rotation, c.rotation, 1e-3) << "at " << c.time;
        EXPECT_NEAR(head.y, c.y, 1e-3) << "at " << c.time;
        EXPECT_NEAR(head.x, 20, 1e-6);
    }
    // Scale and alpha are eased too: 1.05 and 0.75 lie midway between 1 and the 1.1 and 0.5 that
    // the drawing test expects at one second.
    animal->SetTime(0.5);
    EXPECT_NEAR(animal->SampleBone("root").scaleX, 1.05f, 1e-4);
    EXPECT_NEAR(animal->SlotAlpha("head"), 0.75f, 1e-4);
}

// The loop is two seconds long, so 2.25 wraps to 0.25 and 6.5 to 0.5, giving the rotations of
// those times. Jump is set with looping off: at 3 seconds the root stays at 40 instead of starting
// over.
TEST_F(Skeletons, ALoopingAnimationRepeatsAndAOneShotHoldsItsEnd) {
    animal->SetTime(2.25);
    EXPECT_NEAR(animal->SampleBone("head").rotation, 93.125f, 1e-3);
    animal->SetTime(6.5);
    EXPECT_NEAR(animal->SampleBone("head").rotation, 100, 1e-3);

    animal->SetAnimation("Jump", false);
    animal->SetTime(3);
    EXPECT_NEAR(animal->SampleBone("root").y, 40, 1e-4);
    EXPECT_NEAR(animal->SampleBone("head").rotation, 90, 1e-4);  // no keys: the rest pose
}

TEST_F(Skeletons, FramesAdvanceTheAnimationByTheTimeScale) {
    animal->SetTimeScale(2);
    t.Frames(15);  // a quarter of a second, played twice as fast
    EXPECT_NEAR(animal->time(), 0.5, 1e-6);
    EXPECT_NEAR(animal->SampleBone("head").rotation, 100, 1e-3);

    // Initialize restarts from the beginning.
    animal->Initialize(true);
    EXPECT_EQ(animal->time(), 0);
    EXPECT_EQ(animal->animationName(), "Standby");
}

// The canvas centre is (540, 960). The head bone rests at (20, 10) from it, and its slot offset
// (10, 0), turned by 90 degrees, becomes (0, 10), so the 20 × 20 quad is centred on (560, 980) and
// starts at (550, 970).
TEST_F(Skeletons, SlotsAreDrawnAsTexturedQuadsInTheDrawingRectangle) {
    auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 2u);
    ASSERT_TRUE(commands[0].sprite);
    EXPECT_EQ(commands[0].sprite->name(), "body");
    EXPECT_EQ(commands[1].sprite->name(), "head");
    // The rectangle's centre is skeleton (0, 0): the canvas centre here.
    ExpectRectNear(Bounds(commands[0]), {500, 930, 80, 40});
    // The head bone is turned 90 degrees: its slot offset (10, 0) points up.
    ExpectRectNear(Bounds(commands[1]), {550, 970, 20, 20});
    EXPECT_EQ(commands[0].vertices[0].uv, (Vec2{0, 1}));

    animal->SetTime(1);
    commands = t.ui->CollectDrawCommands();
    EXPECT_NEAR(commands[1].vertices[0].color.a, 0.5f, 1e-4);
    EXPECT_NEAR(Bounds(commands[0]).width, 88, 1e-3);  // the body breathes wider

    // A larger rectangle scales the whole animal.
    animal->SetTime(0);
    // Doubling the rectangle doubles sizes and offsets alike: the body's centre goes from 10 to 20
    // below the canvas centre.
    UiTestWorld::Rect(animal->gameObjectRef()).SetSizeDelta({200, 160});
    commands = t.ui->CollectDrawCommands();
    ExpectRectNear(Bounds(commands[0]), {460, 900, 160, 80});
    EXPECT_FLOAT_EQ(UiTestWorld::Rect(animal->gameObjectRef()).rect().width, 200);
}

TEST_F(Skeletons, AZeroSizeRectangleTakesTheSkeletonsSize) {
    auto object = t.InstantiateJson("Animale", R"({
        "name": "Animale", "rect": {"sizeDelta": [0, 0]},
        "components": [{"type": "AnimalSkeleton", "skeletonData": "AnimationModel/Fixture/Skeleton"}]
    })",
                                    canvas);
    EXPECT_FLOAT_EQ(UiTestWorld::Rect(object).rect().width, 100);
    EXPECT_FLOAT_EQ(UiTestWorld::Rect(object).rect().height, 80);
    // The template names no starting animation, and none may be picked in its place.
    EXPECT_EQ(object->GetComponent<AnimalSkeleton>()->animationName(), "");
}

TEST_F(Skeletons, BadContentIsReportedWithTheFileAndTheKey) {
    // Turns the exception into its text. When nothing is thrown, the fallback holds none of the
    // expected words, so the checks fail.
    const auto message = [&](const std::string& path) {
        animal->SetSkeletonData(path);
        try {
            animal->Initialize(true);
        } catch (const eng::EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message("AnimationModel/Missing/Skeleton")
                  .find("no skeleton \"AnimationModel/Missing/Skeleton\""),
              std::string::npos);
    EXPECT_NE(message("AnimationModel/NoPicture/Skeleton")
                  .find("AnimationModel/NoPicture/Skeleton.json: slots[0].sprite: no picture"),
              std::string::npos);
    // A failed Initialize must not keep the skeleton that was loaded before it.
    EXPECT_FALSE(animal->isLoaded());
    EXPECT_TRUE(t.ui->CollectDrawCommands().empty());

    // The whole message is compared here, so file, key path and wording are all fixed. Indexes
    // count from zero: translate[1] is the second key, [1, 2], which lacks its third number.
    const auto parseError = [](const std::string& json) {
        try {
            eng::SkeletonData::Parse(json, "Dog.json");
        } catch (const eng::EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string bones = R"("bones": [{"name": "root"}], "slots": [], )";
    EXPECT_EQ(parseError("{" + bones + R"("animations": {"Standby": {"bones": {"root":
                  {"translate": [[0, 0, 0], [1, 2]]}}}}})"),
              "Dog.json: animations.Standby.bones.root.translate[1]: expected [time, a, b]");
    EXPECT_EQ(parseError(R"({"bones": [{"name": "a", "parent": "b"}], "slots": []})"),
              "Dog.json: bones[0].parent: no earlier bone named \"b\"");
    EXPECT_EQ(parseError("{" + bones + R"("animations": {"Standby": {"bones": {"root":
                  {"rotate": [[1, 0], [0.5, 2]]}}}}})"),
              "Dog.json: animations.Standby.bones.root.rotate[1]: key times must not go back");
    EXPECT_EQ(parseError(R"({"bones": []})"), "Dog.json: slots: expected an array");
}

TEST(GameAnimals, EveryShippedSkeletonLoadsAndDraws) {
    const std::filesystem::path models =
        std::filesystem::path(SNUGGLEFILL_RESOURCES) / "AnimationModel";
    std::vector<std::string> names;
    if (std::filesystem::is_directory(models)) {
        for (const auto& entry : std::filesystem::directory_iterator(models)) {
            if (std::filesystem::exists(entry.path() / "Skeleton.json")) {
                names.push_back(entry.path().filename().string());
            }
        }
    }
    if (names.empty()) {
        GTEST_SKIP() << "no animals under " << models;
    }
    UiTestWorld t{SNUGGLEFILL_RESOURCES};
    eng::RegisterAnimComponents(t.world.registry());
    auto canvas = t.MakeCanvas();
    for (const auto& name : names) {
        auto object = t.RectObject("Animale", canvas);
        // Zero size makes the animal take its skeleton's size, so the width check below also shows
        // that the data has one.
        UiTestWorld::Rect(object).SetSizeDelta({0, 0});
        auto animal = object->AddComponent<AnimalSkeleton>();
        animal->SetSkeletonData("AnimationModel/" + name + "/Skeleton");
        animal->SetStartingAnimation("Standby");
        ASSERT_NO_THROW(animal->Initialize(true)) << name;
        EXPECT_GT(UiTestWorld::Rect(object).rect().width, 0) << name;
        t.Frames(30);
        EXPECT_FALSE(t.ui->CollectDrawCommands().empty()) << name;
        t.world.Destroy(object);
        // The drawing check above only asks for a non-empty list, so an animal left over from this
        // round could hide that the next one draws nothing.
        t.Frame();
    }
}

}  // namespace
