#pragma once

#include <nlohmann/json.hpp>

namespace eng {

// JSON with members kept in file order.
using Json = nlohmann::ordered_json;

}  // namespace eng
