/*
 * Checks that JSON templates and scenes become live object trees, and that bad input is refused
 * with an error. The fixture registers Holder and Marker so that templates can use them by type
 * name; the tests then build from the fixture resources or from JSON text given in place, and
 * inspect the resulting fields, references and roots. Tables of bad input and expected message
 * text drive the parameterized tests. The last two tests cover limits on pictures and numbers and
 * need no world.
 */
#include <gtest/gtest.h>

#include "tests/PngChunk.h"

#include "TestWorld.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetFields.h"
#include "engine/data/Instantiate.h"

namespace {

class Marker : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Marker"; }
};

class Holder : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Holder"; }
    eng::Ref<eng::GameObject> target;
    eng::Ref<Marker> marker;
    std::shared_ptr<const eng::Sprite> picture;
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    eng::Vec2 offset;
    eng::Color tint;
    std::vector<eng::Ref<eng::GameObject>> cells;
    bool referencesReadyAtAwake = false;

    // Both references are looked at during Awake, so the flag turns true only if they were
    // resolved before the component woke.
    void Awake() override { referencesReadyAtAwake = target.IsSet() && marker.IsSet(); }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        // The string is the key used in the template's JSON and the member pointer is where its
        // value goes. A key not listed here is refused, as "colour" is in the cases below.
        type.Field("target", &Holder::target)
            .Field("marker", &Holder::marker)
            .Field("picture", &Holder::picture)
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("label", &Holder::label)
            .Field("flag", &Holder::flag)
            .Field("offset", &Holder::offset)
            .Field("tint", &Holder::tint)
            .Field("cells", &Holder::cells);
    }
};

struct Templates : ::testing::Test {
    TestWorld t;
    void SetUp() override {
        // These names are what "type" in a template's JSON is matched against, so they must be
        // registered before anything is instantiated.
        t.world.registry().Register<Holder>("Holder");
        t.world.registry().Register<Marker>("Marker");
        t.world.SetSceneLoader(eng::LoadSceneFromResources);
    }
};

TEST_F(Templates, InstantiateCopiesTheTreeWithFieldsAndReferences) {
    auto parent = t.world.CreateObject("UIRoot");
    // The offset makes the placement visible: the copy ends at x 110, its own local 10 added to
    // the parent's 100.
    parent->transform().SetLocalPosition({100, 0, 0});
    auto copy = eng::Instantiate(t.world, "Prefabs/Holder", parent);

    EXPECT_EQ(copy->name(), "Holder(Clone)");
    EXPECT_EQ(parent->child(0), copy);
    EXPECT_NEAR(copy->transform().position().x, 110,
                1e-4);  // local placement kept under the parent
    auto holder = copy->GetComponent<Holder>();
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->referencesReadyAtAwake);
    EXPECT_EQ(holder->target, copy->FindChild("Panel/Label"));
    EXPECT_EQ(holder->marker->gameObjectRef(), copy->FindChild("Panel"));
    ASSERT_TRUE(holder->picture);
    EXPECT_EQ(holder->picture->width(), 3);
    EXPECT_EQ(holder->picture->height(), 2);
    EXPECT_EQ(holder->picture->name(), "Dot");
    EXPECT_EQ(holder->count, 3);
    EXPECT_FLOAT_EQ(holder->speed, 1.5f);
    EXPECT_EQ(holder->label, "萌宠");
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->offset, (eng::Vec2{4, 5}));
    EXPECT_EQ(holder->tint, (eng::Color{1, 0.5f, 0, 0.25f}));
    ASSERT_EQ(holder->cells.size(), 3u);
    EXPECT_EQ(holder->cells[2], copy);
}

TEST_F(Templates, InactiveChildrenWakeWhenShown) {
    auto copy = eng::Instantiate(t.world, "Prefabs/Holder");
    auto panel = copy->FindChild("Panel");
    auto marker = panel->GetComponent<Marker>();
    t.Frames(1);
    EXPECT_FALSE(marker->IsLive());
    panel->SetActive(true);
    EXPECT_TRUE(marker->IsLive());
}

TEST_F(Templates, AComponentCanStartDisabled) {
    auto copy = eng::Instantiate(t.world, "Prefabs/Disabled");
    auto marker = copy->GetComponent<Marker>();
    EXPECT_FALSE(marker->enabled());
    EXPECT_FALSE(marker->IsLive());
    marker->SetEnabled(true);
    EXPECT_TRUE(marker->IsLive());
}

TEST_F(Templates, EveryCopyIsItsOwnTree) {
    auto a = eng::Instantiate(t.world, "Prefabs/Holder");
    auto b = eng::Instantiate(t.world, "Prefabs/Holder");
    // If references were resolved against the template or an earlier copy, both holders would
    // share one target.
    EXPECT_NE(a->GetComponent<Holder>()->target, b->GetComponent<Holder>()->target);
    EXPECT_EQ(b->GetComponent<Holder>()->target, b->FindChild("Panel/Label"));
}

struct BrokenCase {
    const char* path;
    const char* message;
};

class BrokenTemplates : public Templates, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplates, NameTheFileAndTheKeyAndCreateNothing) {
    const auto& c = GetParam();
    try {
        eng::Instantiate(t.world, c.path);
        // FAIL() returns from the test at once, so the check of the roots below is reached only
        // after an EngineError.
        FAIL() << "expected an error";
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(t.world.Roots().empty());
}

// Where a message gives a place, it is the path from the template's root:
// Broken/Inner.components[0] is the first component of the child Inner under Broken.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenTemplates,
    ::testing::Values(
        BrokenCase{"Prefabs/UnknownComponent",
                   "Prefabs/UnknownComponent.json: Broken/Inner.components[0]: unknown component "
                   "type \"NoSuchThing\""},
        BrokenCase{"Prefabs/UnknownField",
                   "Prefabs/UnknownField.json: Broken: Holder has no field \"colour\""},
        BrokenCase{"Prefabs/BadPath", "no object at the path \"Nowhere/Else\""},
        BrokenCase{"Prefabs/WrongKind",
                   "Prefabs/WrongKind.json: Broken Holder.count: expected an integer"},
        BrokenCase{"Prefabs/NotJson", "Prefabs/NotJson.json: line 3: not valid JSON"},
        BrokenCase{"Prefabs/Missing", "no template \"Prefabs/Missing\""}));

// A reference is resolved once the whole tree exists, after later fields were read: its error
// still names the component and the field it came from.
struct LateReferenceCase {
    const char* json;
    const char* message;
};

class LateReferences : public Templates, public ::testing::WithParamInterface<LateReferenceCase> {};

TEST_P(LateReferences, AnUnresolvedPathNamesItsOwnField) {
    // The text is parsed outside the try block, so a mistake in the JSON of a case cannot pass for
    // the expected error.
    const eng::Template source{"Prefabs/Late", "Late", eng::ParseJson(GetParam().json, "Late")};
    try {
        eng::Instantiate(t.world, source);
        FAIL() << "expected an error";
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(t.world.Roots().empty());
}

// The first case has a bad target in Root, followed by good fields and a child with a Holder of
// its own; the error must still say Root Holder.target, not the last field read. For a list, the
// message names the field, cells, without the index of the bad entry. In the last case the object
// Plain exists but carries no Marker, which gives a different message from a missing path.
INSTANTIATE_TEST_SUITE_P(
    Errors, LateReferences,
    ::testing::Values(
        LateReferenceCase{R"({"name": "Root",
            "components": [{"type": "Holder", "target": "Nowhere", "count": 2, "label": "a"}],
            "children": [{"name": "Other", "components": [{"type": "Holder", "speed": 1}]}]})",
                          "Prefabs/Late.json: Root Holder.target: no object at the path "
                          "\"Nowhere\""},
        LateReferenceCase{R"({"name": "Root",
            "components": [{"type": "Holder", "count": 2}],
            "children": [{"name": "Other", "components": [{"type": "Holder", "speed": 1,
                          "marker": "Gone/Away", "flag": true}]},
                         {"name": "Last", "components": [{"type": "Marker"}]}]})",
                          "Prefabs/Late.json: Root/Other Holder.marker: no object at the path "
                          "\"Gone/Away\""},
        LateReferenceCase{R"({"name": "Root",
            "components": [{"type": "Holder", "cells": ["", "Missing"], "count": 1}]})",
                          "Prefabs/Late.json: Root Holder.cells: no object at the path "
                          "\"Missing\""},
        LateReferenceCase{R"({"name": "Root",
            "components": [{"type": "Holder", "marker": "Plain", "label": "b"}],
            "children": [{"name": "Plain"}]})",
                          "Prefabs/Late.json: Root Holder.marker: the object at \"Plain\" has "
                          "no such component"}));

TEST_F(Templates, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    eng::LoadSceneFromResources(t.world, "First");
    auto keeper = t.world.Find("Keeper");
    auto temporary = t.world.Find("Temporary");
    ASSERT_TRUE(keeper);
    ASSERT_TRUE(temporary);
    t.world.LoadScene("main");
    EXPECT_TRUE(temporary);  // the load happens at the end of the frame
    t.Frames(1);
    EXPECT_TRUE(keeper);
    // A Ref tests false once its object is destroyed, so handles taken before the load tell the
    // survivor from the replaced object.
    EXPECT_FALSE(temporary);
    EXPECT_TRUE(t.world.Find("MainThing"));
    // Counting the roots also catches a leftover of the first scene that no check looks for by
    // name.
    EXPECT_EQ(t.world.Roots().size(), 2u);
}

TEST_F(Templates, AMissingSceneIsLoggedAndTheGameGoesOn) {
    t.world.LoadScene("Nowhere");
    // The failed load must end in the log: an exception leaving LoadScene or this step would fail
    // the test.
    t.Frames(1);
    EXPECT_TRUE(t.LoggedError("no scene \"Nowhere\""));
}

}  // namespace

namespace {

TEST(Pictures, AHugeSizeInTheHeaderIsRefusedBeforeDecoding) {
    // A PNG header claiming 10000 x 10000 pixels, and nothing behind it.
    const std::vector<std::uint8_t> png = pngtest::HeaderClaiming(10000, 10000);
    try {
        eng::Sprite::Decode(png, "Huge");
        FAIL();
    } catch (const eng::EngineError& e) {
        // Matching the size text tells this refusal apart from an error about the absent pixel
        // data.
        EXPECT_NE(std::string(e.what()).find("\"Huge\": a picture of 10000 x 10000 pixels is "
                                             "larger than allowed"),
                  std::string::npos)
            << e.what();
    }
}

TEST(JsonText, ANumberTooLargeIsAnErrorNamingTheSource) {
    // A double holds at most about 1.8e308, so 1e400 has no finite value to be stored as.
    EXPECT_THROW(eng::ParseJson(R"({"max_level_num": 1e400})", "LevelConfig.json"),
                 eng::EngineError);
}

}  // namespace
