/*
 * Builds objects and components from JSON trees, for templates and for scenes. TreeBuilder reads
 * one tree outside the scene, then runs the steps that field readers deferred, since a reference
 * may point at an object read later. BuildTree puts the finished tree under its parent and only
 * then refreshes activation, so Awake finds fields and references set. A tree that fails while
 * being read or resolved is thus not put in the scene.
 */
#include "engine/data/Instantiate.h"

#include <functional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineError.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

namespace eng {
namespace {

// Serves one tree: each BuildTree call makes its own, so paths resolve inside that tree alone. It
// is also the LoadContext handed to field readers, which is how they reach Where, Defer and
// ResolvePath.
class TreeBuilder final : public LoadContext {
  public:
    TreeBuilder(World& world, std::string source) : world_(world), source_(std::move(source)) {}

    std::string Where() const override { return source_ + ": " + where_; }
    World& world() override { return world_; }
    // A deferred step runs after every field was read; it gets back the place of the field
    // that asked for it, so its errors name that field rather than the last key read.
    void Defer(std::function<void()> step) override {
        deferred_.push_back([this, where = where_, step = std::move(step)] {
            where_ = where;
            step();
        });
    }
    // root_ is set once the whole tree has been read, so this works from a deferred step and not
    // while fields are being read. The path is looked up from the root; an empty one means the
    // root itself.
    Ref<GameObject> ResolvePath(const std::string& path) override {
        if (path.empty()) {
            return Ref<GameObject>(root_);
        }
        auto found = Ref<GameObject>(root_)->FindChild(path);
        if (!found) {
            throw EngineError(Where() + ": no object at the path \"" + path + "\"");
        }
        return found;
    }

    std::shared_ptr<GameObject> Build(const Json& tree, const std::string& rootName) {
        root_ = BuildObject(tree, "", rootName);
        try {
            // Steps run in the order of their Defer calls, when every object of the tree exists.
            for (const auto& step : deferred_) {
                step();
            }
        } catch (...) {
            // Resolved references already tie the half-built tree into cycles.
            world_.DiscardDetached(*root_);
            throw;
        }
        return root_;
    }

  private:
    // path is the parent's place in the file, empty for the root. Only a root can get a
    // nameOverride; children are built with "" and so must carry their own name. A child "Play"
    // under "Menu" is reported as "Menu/Play".
    std::shared_ptr<GameObject> BuildObject(const Json& node, const std::string& path,
                                            const std::string& nameOverride) {
        if (!node.is_object()) {
            throw EngineError(source_ + ": " + (path.empty() ? "the root" : path) +
                              ": an object must be a JSON object");
        }
        // Errors name the object as the file does, not as the copy will be called.
        const auto nameIt = node.find("name");
        const bool named = nameIt != node.end() && nameIt->is_string();
        if (!named && nameOverride.empty()) {
            throw EngineError(source_ + ": " + (path.empty() ? "the root" : path) +
                              ": every object needs a \"name\" text");
        }
        const std::string fileName = named ? nameIt->get<std::string>() : nameOverride;
        const std::string here = path.empty() ? fileName : path + "/" + fileName;
        auto object = world_.NewObject(nameOverride.empty() ? fileName : nameOverride);
        for (const auto& [key, value] : node.items()) {
            // These keys are handled outside this loop; dontDestroyOnLoad is read by
            // LoadSceneFromResources, on the entries of a scene's list. Apart from transform and
            // rect, any other key is an error, so a misspelt one stops the load.
            if (key == "name" || key == "children" || key == "components" || key == "active" ||
                key == "dontDestroyOnLoad") {
                continue;
            }
            if (key == "transform") {
                ReadComponentFields(*object->GetComponent<Transform>().Raw(),
                                    world_.registry().Get("Transform"), value, here);
            } else if (key == "rect") {
                const ComponentType& type = world_.registry().Get("RectTransform");
                auto rect = std::dynamic_pointer_cast<Transform>(type.create());
                // Replaces the transform the object came with before components and children are
                // added, so they meet the final one. The registered type must derive from
                // Transform for the cast above to succeed.
                object->ReplaceTransform(rect);
                ReadComponentFields(*rect, type, value, here);
            } else {
                throw EngineError(source_ + ": " + here + ": unknown key \"" + key + "\"");
            }
        }
        if (const auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                throw EngineError(source_ + ": " + here + ".active: expected true or false");
            }
            object->SetActiveDetached(active->get<bool>());
        }
        if (const auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) {
                throw EngineError(source_ + ": " + here + ".components: expected an array");
            }
            for (std::size_t i = 0; i < comps->size(); ++i) {
                AddComponent(*object, (*comps)[i], here, i);
            }
        }
        if (const auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) {
                throw EngineError(source_ + ": " + here + ".children: expected an array");
            }
            for (const auto& kid : *kids) {
                auto child = BuildObject(kid, here, "");
                object->AdoptDetached(child);
            }
        }
        return object;
    }

    void AddComponent(GameObject& object, const Json& entry, const std::string& here,
                      std::size_t index) {
        const std::string at = here + ".components[" + std::to_string(index) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            throw EngineError(source_ + ": " + at + ": a component needs a \"type\" text");
        }
        const std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = world_.registry().Find(typeName);
        if (type == nullptr) {
            throw EngineError(source_ + ": " + at + ": unknown component type \"" + typeName +
                              "\"");
        }
        // A type can be registered without a create function; that gets its own message, apart
        // from the one for an unknown name.
        if (!type->create) {
            throw EngineError(source_ + ": " + at + ": \"" + typeName +
                              "\" cannot be created from data");
        }
        auto component = type->create();
        object.AttachComponent(component, false);
        ReadComponentFields(*component, *type, entry, here);
    }

    void ReadComponentFields(Component& component, const ComponentType& type, const Json& entry,
                             const std::string& here) {
        if (!entry.is_object()) {
            throw EngineError(source_ + ": " + here + " " + type.name + ": expected a JSON object");
        }
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") {
                continue;
            }
            // Taken before the field lookup, so "enabled" works on every component type, and a
            // field registered under that name would not be reached.
            if (key == "enabled") {
                if (!value.is_boolean()) {
                    throw EngineError(source_ + ": " + here + " " + type.name +
                                      ".enabled: expected true or false");
                }
                component.SetEnabledDetached(value.get<bool>());
                continue;
            }
            const FieldInfo* field = type.FindField(key);
            if (field == nullptr) {
                throw EngineError(source_ + ": " + here + ": " + type.name + " has no field \"" +
                                  key + "\"");
            }
            // Set right before the read, because readers call Where for their errors and Defer
            // copies the place. Field "label" of a "Button" on Menu/Play gives "Menu/Play
            // Button.label".
            where_ = here + " " + type.name + "." + key;
            field->read(component, value, *this);
        }
    }

    World& world_;
    std::string source_;
    std::string where_;
    std::shared_ptr<GameObject> root_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace

// Attaching runs no step, so activation is refreshed afterwards, when the tree has its place under
// the parent. An empty parent makes the tree a root; an empty rootName keeps the name from the
// file.
Ref<GameObject> BuildTree(World& world, const Json& tree, const std::string& sourceName,
                          const Ref<GameObject>& parent, const std::string& rootName) {
    TreeBuilder builder(world, sourceName);
    auto root = builder.Build(tree, rootName);
    world.AttachDetached(root, parent);
    world.RefreshActivation(*root);
    return Ref<GameObject>(root);
}

Ref<GameObject> Instantiate(World& world, const Template& source, const Ref<GameObject>& parent) {
    // The suffixed name replaces the one in the file: a template named Coin gives "Coin(Clone)",
    // while errors keep the file's own object name.
    return BuildTree(world, source.root, source.path + ".json", parent, source.name + "(Clone)");
}

Ref<GameObject> Instantiate(World& world, const std::string& templatePath,
                            const Ref<GameObject>& parent) {
    const auto loaded = world.Service<Resources>().RequireTemplate(templatePath);
    return Instantiate(world, *loaded, parent);
}

void LoadSceneFromResources(World& world, const std::string& name) {
    // LoadText gets the path without its extension, which is added only to name the source: "Main"
    // is looked up as "Scenes/Main" and reported as "Scenes/Main.json".
    const std::string path = "Scenes/" + name;
    auto text = world.Service<Resources>().LoadText(path);
    if (!text) {
        throw EngineError("no scene \"" + name + "\" (" + path + ".json)");
    }
    const Json scene = ParseJson(*text, path + ".json");
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        throw EngineError(path + ".json: a scene is {\"objects\": [...]}");
    }
    // Entries are attached and activated one by one, so Awake steps of an earlier root run before
    // later roots exist. An entry that throws ends the load and leaves the earlier ones in the
    // scene.
    for (const auto& tree : scene["objects"]) {
        const auto root = BuildTree(world, tree, path + ".json", {}, "");
        if (tree.is_object() && tree.value("dontDestroyOnLoad", false)) {
            world.DontDestroyOnLoad(*root);
        }
    }
}

}  // namespace eng
