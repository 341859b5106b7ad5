#pragma once

#include <memory>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"

namespace eng {

// Template fields that name assets by resource path. A path with nothing behind it is an error
// naming the field; null leaves the field empty.
template <class Asset>
struct AssetFieldReader {
    template <class Load>
    static void Read(const Json& value, std::shared_ptr<const Asset>& out, LoadContext& ctx,
                     Load load, const char* kind) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_string()) {
            throw EngineError(ctx.Where() + ": expected the resource path of a " + kind);
        }
        auto& resources = ctx.world().Service<Resources>();
        out = load(resources, value.get<std::string>());
        if (!out) {
            throw EngineError(ctx.Where() + ": no " + kind + " \"" + value.get<std::string>() +
                              "\"");
        }
    }
};

template <>
struct FieldReader<std::shared_ptr<const Sprite>> {
    static void Read(const Json& value, std::shared_ptr<const Sprite>& out, LoadContext& ctx) {
        AssetFieldReader<Sprite>::Read(
            value, out, ctx, [](Resources& r, const std::string& p) { return r.LoadSprite(p); },
            "picture");
    }
};

// Sounds only decorate: a missing or unreadable one is logged once and the field stays empty, so
// the object plays silence instead of failing to load.
template <>
struct FieldReader<std::shared_ptr<const AudioClip>> {
    static void Read(const Json& value, std::shared_ptr<const AudioClip>& out, LoadContext& ctx) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_string()) {
            throw EngineError(ctx.Where() + ": expected the resource path of a sound");
        }
        out = ctx.world().Service<Resources>().LoadClipOrSilence(value.get<std::string>(),
                                                                 ctx.world().log());
    }
};

template <>
struct FieldReader<std::shared_ptr<const Template>> {
    static void Read(const Json& value, std::shared_ptr<const Template>& out, LoadContext& ctx) {
        AssetFieldReader<Template>::Read(
            value, out, ctx, [](Resources& r, const std::string& p) { return r.LoadTemplate(p); },
            "template");
    }
};

}  // namespace eng
