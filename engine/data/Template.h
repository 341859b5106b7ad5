#pragma once

#include <memory>
#include <string>

#include "engine/core/Json.h"

namespace eng {

// An object tree as data, loaded from a resource: what Instantiate copies.
struct Template {
    std::string path;  // resource path, "Prefabs/UI/StartUI"
    std::string name;  // the last part of the path, "StartUI"
    Json root;
};

}  // namespace eng
