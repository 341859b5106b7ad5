#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Resources;

// An animal's picture parts and motions as read from its skeleton JSON: bones in a tree, slots
// (one sprite each, drawn in list order) and animations made of keyed timelines.
struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone; -1 for a root
        float x = 0;
        float y = 0;
        float rotation = 0;  // degrees
        float scaleX = 1;
        float scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string sprite;  // resource path
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    // Keys [time, a] or [time, a, b], in rising time order.
    struct Timeline {
        struct Key {
            float time = 0;
            std::array<float, 2> values{};
        };
        std::vector<Key> keys;

        bool empty() const { return keys.empty(); }
        // The value at `time`: eased (smoothstep) between the keys around it, the first or last
        // key's value before or after them.
        float Sample(float time, std::size_t component) const;
    };
    struct BoneTimelines {
        Timeline rotate;
        Timeline translate;
        Timeline scale;
    };
    struct Animation {
        float duration = 0;
        std::map<int, BoneTimelines> bones;  // by bone index
        std::map<int, Timeline> slotAlpha;   // by slot index
    };

    float width = 0;
    float height = 0;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, Animation> animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;

    // Reads the skeleton JSON; an error raises an EngineError naming the source and the key.
    static SkeletonData Parse(const std::string& text, const std::string& sourceName);
    // The skeleton at a resource path, read once and shared by every animal drawn with it; null
    // when there is no file, and a broken one raises like Parse.
    static std::shared_ptr<const SkeletonData> Load(Resources& resources, const std::string& path);
    // Reads it on the picture decoder's thread, ahead of a Load (a level about to open).
    static void QueueLoad(Resources& resources, const std::string& path);
};

}  // namespace eng
