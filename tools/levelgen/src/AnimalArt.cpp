/*
 * Turns a finished AnimalArt into its two outputs: a JSON skeleton document and a flat picture of
 * the rest pose. Skeleton writes the bones and slots as they are stored and adds a looping
 * "Standby" animation timed as fractions of motionSeconds. RestPose adds up the bone offsets and
 * draws the slots over each other. Both read the same bones and slots, so the still picture
 * matches the skeleton before it moves.
 */
#include "tools/levelgen/src/AnimalArt.h"

#include <cmath>
#include <map>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// Each inner list is one key: the time in seconds, then the values, such as one angle or an x and
// y pair.
Json Keys(std::initializer_list<std::initializer_list<double>> keys) {
    Json out = Json::array();
    for (const auto& key : keys) {
        Json entry = Json::array();
        for (const double v : key) {
            entry.push_back(v);
        }
        out.push_back(entry);
    }
    return out;
}

bool HasBone(const AnimalArt& art, const std::string& name) {
    for (const SkeletonBone& bone : art.bones) {
        if (bone.name == name) {
            return true;
        }
    }
    return false;
}

// Keeps key times short in the document: 2.35 * 0.125 = 0.29375 is written as 0.294.
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

Json AnimalArt::Skeleton() const {
    Json doc;
    doc["width"] = Width();
    doc["height"] = Height();
    Json bonesJson = Json::array();
    for (const SkeletonBone& bone : bones) {
        Json b;
        b["name"] = bone.name;
        if (!bone.parent.empty()) {
            b["parent"] = bone.parent;
            b["x"] = bone.at.x;
            b["y"] = bone.at.y;
        }
        bonesJson.push_back(b);
    }
    doc["bones"] = bonesJson;
    Json slotsJson = Json::array();
    for (const SkeletonSlot& slot : slots) {
        Json s;
        s["name"] = slot.name;
        s["bone"] = slot.bone;
        s["sprite"] = "AnimationModel/" + entry.name + "/" + slot.name;
        s["x"] = slot.centre.x;
        s["y"] = slot.centre.y;
        s["width"] = slot.width;
        s["height"] = slot.height;
        slotsJson.push_back(s);
    }
    doc["slots"] = slotsJson;

    // A lively idle: breathing, a nodding head, ears that twitch now and then, a wagging tail
    // and a blink near the end of each loop.
    const double d = motionSeconds;
    // Each track starts at time 0 and ends at d with the same values, so the loop restarts without
    // a jump.
    Json boneMotion;
    boneMotion["body"]["scale"] = Keys({{0, 1, 1}, {Round3(d * 0.5), 1.025, 0.975}, {d, 1, 1}});
    boneMotion["head"]["translate"] = Keys({{0, 0, 0},
                                            {Round3(d * 0.25), 0, 1.2},
                                            {Round3(d * 0.5), 0, 0},
                                            {Round3(d * 0.75), 0, 1.2},
                                            {d, 0, 0}});
    boneMotion["head"]["rotate"] =
        Keys({{0, 0}, {Round3(d * 0.3), 2}, {Round3(d * 0.7), -2}, {d, 0}});
    // The eyes of a stalk-eyed animal are a slot on the head bone, so turning the stalks would
    // pull them away from the eyes.
    const bool earsMove = entry.ears != EarStyle::Stalk;
    if (earsMove && HasBone(*this, "earL")) {
        boneMotion["earL"]["rotate"] = Keys(
            {{0, 0}, {Round3(d * 0.1), 9}, {Round3(d * 0.2), -3}, {Round3(d * 0.3), 0}, {d, 0}});
    }
    // The right ear mirrors the left one's angles but twitches later, from 0.45 to 0.75 of the
    // loop instead of 0 to 0.3.
    if (earsMove && HasBone(*this, "earR")) {
        boneMotion["earR"]["rotate"] = Keys({{0, 0},
                                             {Round3(d * 0.45), 0},
                                             {Round3(d * 0.55), -9},
                                             {Round3(d * 0.65), 3},
                                             {Round3(d * 0.75), 0},
                                             {d, 0}});
    }
    if (HasBone(*this, "tail")) {
        boneMotion["tail"]["rotate"] = Keys({{0, 0},
                                             {Round3(d * 0.125), 12},
                                             {Round3(d * 0.25), -8},
                                             {Round3(d * 0.375), 10},
                                             {Round3(d * 0.5), -6},
                                             {Round3(d * 0.625), 0},
                                             {d, 0}});
    }
    Json slotMotion;
    // The open eyes fade out to show the closed lids painted on the face. With d = 2.4 they are
    // gone from 2.016 to 2.112 seconds, about a tenth of a second.
    slotMotion["eyes"]["alpha"] = Keys({{0, 1},
                                        {Round3(d * 0.82), 1},
                                        {Round3(d * 0.84), 0},
                                        {Round3(d * 0.88), 0},
                                        {Round3(d * 0.9), 1},
                                        {d, 1}});
    Json standby;
    standby["duration"] = d;
    standby["bones"] = boneMotion;
    standby["slots"] = slotMotion;
    doc["animations"]["Standby"] = standby;
    return doc;
}

Image AnimalArt::RestPose() const {
    std::map<std::string, Vec2> world;
    for (const SkeletonBone& bone : bones) {
        // Relies on parents coming first: a parent listed after its child would have no position
        // yet.
        world[bone.name] = bone.parent.empty() ? bone.at : world[bone.parent] + bone.at;
    }
    const int width = static_cast<int>(std::lround(Width() * kPixelsPerUnit));
    const int height = static_cast<int>(std::lround(Height() * kPixelsPerUnit));
    Image out(width, height);
    for (const SkeletonSlot& slot : slots) {
        const Vec2 centre = world[slot.bone] + slot.centre;
        // Skeleton space has its origin at the centre with y up, while the picture starts at the
        // top left with y down. In a 100 by 80 drawing, a 20 by 10 slot centred at (10, 5) gets
        // left = 50 and top = 30, which is pixel (100, 60).
        const double left = centre.x - slot.width / 2 + Width() / 2;
        const double top = Height() / 2 - (centre.y + slot.height / 2);
        out.Draw(slot.picture, static_cast<int>(std::lround(left * kPixelsPerUnit)),
                 static_cast<int>(std::lround(top * kPixelsPerUnit)));
    }
    return out;
}

}  // namespace levelgen
