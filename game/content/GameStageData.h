#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace game {

// One record of the stage table: the level's title and its animal pieces ("Dog*2,Cat*1").
struct GameStageData {
    std::string name;
    std::string map;
    std::string animal;
    std::string obstacle;
};

// A JSON document holding a list of records under "list".
template <class T>
struct Response {
    std::vector<T> list;
};

// Reads the members of a stage record that it has; other members are ignored and missing ones
// stay empty. A member of the wrong kind raises, naming the record and the member.
GameStageData StageRecordFromJson(const eng::Json& record, std::size_t index);
Response<GameStageData> StageTableFromJson(const eng::Json& document);

}  // namespace game
