#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace eng {

class World;

// Copies a template tree under `parent` (a scene root when empty), without keeping a world
// placement: the template's local placement applies relative to the parent. The copy's root is
// named the template's name + "(Clone)"; it becomes the parent's last child. Every field is set
// and every reference resolved before any creation step (Awake) runs; then the tree wakes as far
// as it is active. A template error (unknown component or field, a bad value, a path that leads
// nowhere) raises an EngineError naming the file and the key, and nothing is created.
Ref<GameObject> Instantiate(World& world, const Template& source,
                            const Ref<GameObject>& parent = {});
// The same for the template at a resource path; a missing template raises.
Ref<GameObject> Instantiate(World& world, const std::string& templatePath,
                            const Ref<GameObject>& parent = {});

// Builds one object tree from template JSON under `parent` (a root when empty), named as the JSON
// says. Scenes use it for their roots; `sourceName` names the file in errors.
Ref<GameObject> BuildTree(World& world, const Json& tree, const std::string& sourceName,
                          const Ref<GameObject>& parent, const std::string& rootName);

// Loads "Scenes/<name>": {"objects": [tree, ...]}; roots may carry "dontDestroyOnLoad": true.
void LoadSceneFromResources(World& world, const std::string& name);

}  // namespace eng
