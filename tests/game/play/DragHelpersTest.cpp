/*
 * Calls the drag handlers of two components directly with made-up pointer events, without going
 * through real input. One component simply follows the pointer. The other decides at the start of
 * a drag whether the item leaves its list or the list scrolls, and that choice decides what the
 * later events do. ListWorld builds the nested list that the second one needs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameTestWorld.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/play/CeShi.h"
#include "game/play/ImageDrag.h"

namespace {

eng::Ref<eng::GameObject> UiObject(eng::World& world, const std::string& name,
                                   const eng::Ref<eng::GameObject>& parent) {
    auto object = world.CreateObject(name, parent);
    // A new object is given a RectTransform here, which ListWorld relies on when it hands the
    // content's RectTransform to the scroll list.
    object->ReplaceTransform(std::make_shared<eng::RectTransform>());
    return object;
}

eng::PointerEventData At(eng::Vec2 position, eng::Vec2 delta = {}) {
    eng::PointerEventData data;
    data.position = position;
    data.delta = delta;
    return data;
}

TEST(CeShi, TheObjectFollowsThePointerThroughTheWholeDrag) {
    GameTestWorld t;
    auto object = UiObject(t.world, "Follower", {});
    auto follower = object->AddComponent<game::CeShi>();
    auto begin = At({10, 20});
    follower->OnBeginDrag(begin);
    // The object jumps to the pointer at the beginning of the drag, before any movement is
    // reported.
    EXPECT_EQ(object->transform().position().x, 10);
    auto move = At({30, 40});
    follower->OnDrag(move);
    auto end = At({50, 60});
    follower->OnEndDrag(end);
    EXPECT_EQ(object->transform().position().x, 50);
    EXPECT_EQ(object->transform().position().y, 60);
}

struct ListWorld {
    GameTestWorld t;
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::GameObject> item;
    eng::Ref<game::ImageDrag> drag;

    // The item sits in Content, inside Viewport, inside Scroll, with Panel beside Scroll under the
    // same canvas. Parents are made first because each object is attached when it is created.
    ListWorld() {
        auto canvas = UiObject(t.world, "Canvas", {});
        panel = UiObject(t.world, "Panel", canvas);
        auto scroll = UiObject(t.world, "Scroll", canvas);
        auto list = scroll->AddComponent<eng::ScrollRect>();
        auto viewport = UiObject(t.world, "Viewport", scroll);
        auto content = UiObject(t.world, "Content", viewport);
        list->SetContent(content->GetComponent<eng::RectTransform>());
        item = UiObject(t.world, "Item", content);
        drag = item->AddComponent<game::ImageDrag>();
        // Set by hand after the component is added, so it has to be in place before a test starts
        // a drag.
        drag->_panel = panel;
    }
};

TEST(ImageDrag, AMostlyVerticalDragPullsTheItemOutOfTheList) {
    ListWorld w;
    EXPECT_FALSE(w.t.input.multiTouchEnabled());
    // The component has found the list by itself: nothing in ListWorld hands it over.
    EXPECT_TRUE(w.drag->_scrollRect);
    const auto start = w.item->transform().position();
    // The pointer grabs the item 5 units away from its position on both axes, and the movement of
    // 1 across and 8 up counts as vertical.
    auto begin = At({start.x + 5, start.y + 5}, {1, 8});
    w.drag->OnBeginDrag(begin);
    EXPECT_TRUE(w.drag->_isDragItem);
    // The item has left Content, so the list no longer carries it along.
    EXPECT_EQ(w.item->parent()->name(), "Canvas");
    auto move = At({start.x + 105, start.y + 305});
    w.drag->OnDrag(move);
    // The grab distance is kept: the pointer is at start + 105 and start + 305, and taking off 5
    // each leaves 100 and 300. Without that the item would jump to the pointer.
    EXPECT_FLOAT_EQ(w.item->transform().position().x, start.x + 100);
    EXPECT_FLOAT_EQ(w.item->transform().position().y, start.y + 300);
    auto end = At({start.x + 105, start.y + 305});
    w.drag->OnEndDrag(end);
    EXPECT_TRUE(w.t.log.Contains("--------拖拽子物体结束-----------"));
}

TEST(ImageDrag, AMostlyHorizontalDragScrollsTheList) {
    ListWorld w;
    // Both movements are 8, so this is the tie: only a drag that is more vertical than horizontal
    // pulls the item out.
    auto begin = At({5, 5}, {8, 8});
    w.drag->OnBeginDrag(begin);
    EXPECT_FALSE(w.drag->_isDragItem);
    EXPECT_EQ(w.item->parent()->name(), "Content");
    // The item receives the event but passes the drag on to the list, which now counts as being
    // dragged.
    EXPECT_TRUE(w.drag->_scrollRect->dragging());
}

}  // namespace
