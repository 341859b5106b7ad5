/*
 * Turns a world's object tree into JSON by recursing depth first: DumpScene makes one entry per
 * root, and DumpObject builds an object's entry and then calls itself for the children. Inactive
 * objects are not filtered out here, they just carry "active" false. The optional keys appear when
 * the object has the matching component, so a reader has to test for them.
 */
#include "app/SceneDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

eng::Json DumpObject(const eng::GameObject& object) {
    eng::Json out;
    out["name"] = object.name();
    out["path"] = object.Path();
    out["active"] = object.activeInHierarchy();
    if (const auto rect = object.GetComponent<eng::RectTransform>()) {
        const eng::Rect r = rect->WorldRect();
        out["rect"] = {r.x, r.y, r.width, r.height};
    } else {
        // Without a RectTransform there is no size to report, so the position is written as a
        // rectangle of zero width and height.
        const eng::Vec3 p = object.transform().position();
        out["rect"] = {p.x, p.y, 0, 0};
    }
    eng::Json types = eng::Json::array();
    eng::Json enabled = eng::Json::object();
    for (const auto& c : object.components()) {
        types.push_back(std::string(c->TypeName()));
        if (!c->enabled()) {
            // Keyed by type name, so disabled components of the same type share one entry; a name
            // missing here means enabled.
            enabled[std::string(c->TypeName())] = false;
        }
    }
    out["components"] = types;
    if (!enabled.empty()) {
        out["enabled"] = enabled;
    }
    if (const auto text = object.GetComponent<eng::Text>()) {
        out["text"] = text->text();
    }
    if (const auto image = object.GetComponent<eng::Image>(); image && image->sprite()) {
        out["sprite"] = image->sprite()->name();
    }
    if (const auto slider = object.GetComponent<eng::Slider>()) {
        out["value"] = slider->value();
    }
    eng::Json children = eng::Json::array();
    for (const auto& child : object.children()) {
        children.push_back(DumpObject(*child));
    }
    out["children"] = children;
    return out;
}

}  // namespace

eng::Json DumpScene(eng::World& world) {
    eng::Json objects = eng::Json::array();
    for (const auto& root : world.Roots()) {
        objects.push_back(DumpObject(*root));
    }
    return {{"objects", objects}};
}

}  // namespace app
