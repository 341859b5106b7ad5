/*
 * Turns skeleton JSON into bones, slots and animations, and samples the animation timelines. Parse
 * reads the bones first, then the slots, then the animations, because each part refers to earlier
 * ones by name and stores them as indices. The Reader checks kinds and throws at the first
 * mistake, so a skeleton is returned whole or not at all. Drawing code leans on what Parse
 * enforces: parents come before children, slot bones exist, and key times never go back. Load and
 * QueueLoad pass the same parser to Resources.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"
#include "engine/data/Resources.h"

namespace eng {
namespace {

// Holds just the source name, so that each error can say where it arose, as in "cat.json:
// bones[2].name: expected a text".
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Being noreturn, it lets the other methods use a value straight after their check, with no
    // else branch.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw EngineError(source_ + ": " + where + ": " + what);
    }

    // Only a missing key gives the fallback. A key that is present with another kind of value,
    // null included, is an error.
    float Number(const Json& object, const char* key, const std::string& where,
                 float fallback) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        if (!it->is_number()) {
            Fail(where + "." + key, "expected a number");
        }
        return it->get<float>();
    }

    // The key is required, though an empty text passes.
    std::string Text(const Json& object, const char* key, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string()) {
            Fail(where + "." + key, "expected a text");
        }
        return it->get<std::string>();
    }

    // The kind test comes in as a pointer to a Json method, such as is_array. The result refers
    // into the given object, so that object must outlive it.
    const Json& Member(const Json& object, const char* key, const std::string& where,
                       bool (Json::*isKind)() const, const char* kind) const {
        const auto it = object.find(key);
        if (it == object.end() || !((*it).*isKind)()) {
            Fail(where.empty() ? key : where + "." + key, std::string("expected ") + kind);
        }
        return *it;
    }

    // Each key is a flat array of the time followed by its values: with valueCount 2, [0.5, 10,
    // 20] means 10 and 20 at time 0.5. An empty array is accepted and gives an empty timeline.
    SkeletonData::Timeline ReadTimeline(const Json& keys, std::size_t valueCount,
                                        const std::string& where) const {
        if (!keys.is_array()) {
            Fail(where, "expected an array of keys");
        }
        SkeletonData::Timeline timeline;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Json& key = keys[i];
            if (!key.is_array() || key.size() != valueCount + 1 ||
                !std::all_of(key.begin(), key.end(), [](const Json& v) { return v.is_number(); })) {
                Fail(at,
                     "expected [time" + std::string(valueCount == 1 ? ", value" : ", a, b") + "]");
            }
            SkeletonData::Timeline::Key k;
            k.time = key[0].get<float>();
            for (std::size_t v = 0; v < valueCount; ++v) {
                k.values[v] = key[v + 1].get<float>();
            }
            // Sample's binary search needs times in order. Equal times are allowed and make a
            // jump: with keys at 0, 1, 1 and 2, Sample nears the first key at 1 from below and
            // takes the second from time 1 on.
            if (!timeline.keys.empty() && k.time < timeline.keys.back().time) {
                Fail(at, "key times must not go back");
            }
            timeline.keys.push_back(k);
        }
        return timeline;
    }

  private:
    std::string source_;
};

}  // namespace

// Before the first key and after the last, the nearest key's value holds. The component must be
// below the value count the timeline was read with.
float SkeletonData::Timeline::Sample(float time, std::size_t component) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().values[component];
    }
    if (time >= keys.back().time) {
        return keys.back().values[component];
    }
    // The early returns leave a time strictly between the first and last keys, so next is neither
    // begin nor end and the key before it exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span <= 0 ? 1 : (time - a.time) / span;
    // Eases in and out between keys: a quarter of the way gives 0.0625 * 2.5 = 0.15625, so from 10
    // to 20 the value is 11.5625 rather than 12.5. Halfway still gives exactly half.
    const float eased = u * u * (3 - 2 * u);
    return a.values[component] + (b.values[component] - a.values[component]) * eased;
}

// Returns -1 when there is no match. While Parse is still reading bones this sees only the ones
// added so far, and both the duplicate check and the parent check depend on that.
int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Throws an EngineError for content that breaks the format; sourceName is used only in messages.
SkeletonData SkeletonData::Parse(const std::string& text, const std::string& sourceName) {
    const Json root = ParseJson(text, sourceName);
    const Reader r(sourceName);
    if (!root.is_object()) {
        r.Fail("the root", "a skeleton is a JSON object");
    }
    SkeletonData data;
    data.width = r.Number(root, "width", "", 0);
    data.height = r.Number(root, "height", "", 0);

    // Bones and slots must both be present, though either array may be empty.
    const Json& bones = r.Member(root, "bones", "", &Json::is_array, "an array");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string where = "bones[" + std::to_string(i) + "]";
        const Json& b = bones[i];
        if (!b.is_object()) {
            r.Fail(where, "expected an object");
        }
        Bone bone;
        bone.name = r.Text(b, "name", where);
        // Names must be unique because slots, parents and animation tracks find their bone by name
        // alone.
        if (data.FindBone(bone.name) >= 0) {
            r.Fail(where + ".name", "a second bone named \"" + bone.name + "\"");
        }
        if (b.contains("parent")) {
            const std::string parent = r.Text(b, "parent", where);
            // The bone itself is not in the list yet, so naming itself or a later bone fails. This
            // rules out cycles and puts each parent at a lower index than its children.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) {
                r.Fail(where + ".parent", "no earlier bone named \"" + parent + "\"");
            }
        }
        bone.x = r.Number(b, "x", where, 0);
        bone.y = r.Number(b, "y", where, 0);
        bone.rotation = r.Number(b, "rotation", where, 0);
        // Scale falls back to 1 where the others use 0, since a scale of 0 would flatten the bone
        // and all that hangs from it.
        bone.scaleX = r.Number(b, "scaleX", where, 1);
        bone.scaleY = r.Number(b, "scaleY", where, 1);
        data.bones.push_back(std::move(bone));
    }

    const Json& slots = r.Member(root, "slots", "", &Json::is_array, "an array");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string where = "slots[" + std::to_string(i) + "]";
        const Json& s = slots[i];
        if (!s.is_object()) {
            r.Fail(where, "expected an object");
        }
        Slot slot;
        slot.name = r.Text(s, "name", where);
        const std::string bone = r.Text(s, "bone", where);
        // All bones are known by now, so a slot may use any of them. Rejecting -1 here lets
        // PopulateDraw use the index unchecked.
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) {
            r.Fail(where + ".bone", "no bone named \"" + bone + "\"");
        }
        slot.sprite = r.Text(s, "sprite", where);
        slot.x = r.Number(s, "x", where, 0);
        slot.y = r.Number(s, "y", where, 0);
        slot.width = r.Number(s, "width", where, 0);
        slot.height = r.Number(s, "height", where, 0);
        data.slots.push_back(std::move(slot));
    }

    // This part is optional: without it the skeleton loads and can only show its rest pose.
    if (const auto animations = root.find("animations"); animations != root.end()) {
        if (!animations->is_object()) {
            r.Fail("animations", "expected an object");
        }
        for (const auto& [name, a] : animations->items()) {
            const std::string where = "animations." + name;
            if (!a.is_object()) {
                r.Fail(where, "expected an object");
            }
            Animation animation;
            // Taken as given, not worked out from the keys. Left out, it is 0, and PoseTime then
            // stays at 0.
            animation.duration = r.Number(a, "duration", where, 0);
            if (const auto boneTracks = a.find("bones"); boneTracks != a.end()) {
                for (const auto& [boneName, tracks] : boneTracks->items()) {
                    const std::string at = where + ".bones." + boneName;
                    const int bone = data.FindBone(boneName);
                    if (bone < 0 || !tracks.is_object()) {
                        r.Fail(at, bone < 0 ? "no such bone" : "expected an object");
                    }
                    // Tracks are stored by bone index, which is how PoseOf looks them up. Kinds
                    // not listed stay empty and leave that part of the rest pose unchanged.
                    BoneTimelines& timelines = animation.bones[bone];
                    for (const auto& [kind, keys] : tracks.items()) {
                        if (kind == "rotate") {
                            timelines.rotate = r.ReadTimeline(keys, 1, at + ".rotate");
                        } else if (kind == "translate") {
                            timelines.translate = r.ReadTimeline(keys, 2, at + ".translate");
                        } else if (kind == "scale") {
                            timelines.scale = r.ReadTimeline(keys, 2, at + ".scale");
                        } else {
                            // An unknown kind is an error, so a misspelled one is reported instead
                            // of silently not moving.
                            r.Fail(at + "." + kind, "unknown timeline");
                        }
                    }
                }
            }
            if (const auto slotTracks = a.find("slots"); slotTracks != a.end()) {
                for (const auto& [slotName, tracks] : slotTracks->items()) {
                    const std::string at = where + ".slots." + slotName;
                    const int slot = data.FindSlot(slotName);
                    if (slot < 0 || !tracks.is_object()) {
                        r.Fail(at, slot < 0 ? "no such slot" : "expected an object");
                    }
                    for (const auto& [kind, keys] : tracks.items()) {
                        if (kind != "alpha") {
                            r.Fail(at + "." + kind, "unknown timeline");
                        }
                        // Slots have a single kind of track, with one value per key, which
                        // PopulateDraw multiplies into the drawing colour's alpha.
                        animation.slotAlpha[slot] = r.ReadTimeline(keys, 1, at + ".alpha");
                    }
                }
            }
            data.animations[name] = std::move(animation);
        }
    }
    return data;
}

namespace {

// Errors name the file as the skeleton's resource path with its extension.
SkeletonData ParseResource(const std::string& text, const std::string& path) {
    return SkeletonData::Parse(text, path + ".json");
}

}  // namespace

// The path has no extension; ParseResource adds it for messages only. Initialize takes an empty
// result to mean that there is no such skeleton.
std::shared_ptr<const SkeletonData> SkeletonData::Load(Resources& resources,
                                                       const std::string& path) {
    return resources.LoadParsed<SkeletonData>(path, &ParseResource);
}

// Returns nothing to the caller; the skeleton itself is obtained through Load with the same path.
void SkeletonData::QueueLoad(Resources& resources, const std::string& path) {
    resources.QueueParse<SkeletonData>(path, &ParseResource);
}

}  // namespace eng
