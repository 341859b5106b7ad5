#pragma once

#include <map>
#include <string>

#include "engine/core/Json.h"

namespace game {

// The two configuration documents the game fetches from its content server. Both raise an
// EngineError naming `source` and what is wrong.

// The level configuration: a JSON object whose "max_level_num" (a number, or a text of decimal
// digits) gives a 32-bit integer.
int ReadMaxLevelNum(const std::string& content, const std::string& source);

// The map configuration: a JSON object, every member kept as it is.
std::map<std::string, eng::Json> ReadMapConfig(const std::string& content,
                                               const std::string& source);

}  // namespace game
