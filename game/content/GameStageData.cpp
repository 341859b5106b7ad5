/*
 * Converts the stage table document into records, checking the kind of each value it uses.
 * StageTableFromJson walks the "list" array and passes each entry with its index to
 * StageRecordFromJson, which reads the four texts through ReadText. The index serves only the
 * error messages.
 */
#include "game/content/GameStageData.h"

#include "engine/core/EngineError.h"

namespace game {
namespace {

void ReadText(const eng::Json& record, const char* key, std::string& out, std::size_t index) {
    const auto it = record.find(key);
    // A null counts as a missing member, so out keeps its value.
    if (it == record.end() || it->is_null()) {
        return;
    }
    if (!it->is_string()) {
        throw eng::EngineError("stage record " + std::to_string(index) + ": \"" + key +
                               "\" must be a text");
    }
    out = it->get<std::string>();
}

}  // namespace

GameStageData StageRecordFromJson(const eng::Json& record, std::size_t index) {
    if (!record.is_object()) {
        throw eng::EngineError("stage record " + std::to_string(index) + " is not a JSON object");
    }
    GameStageData data;
    ReadText(record, "name", data.name, index);
    ReadText(record, "map", data.map, index);
    ReadText(record, "animal", data.animal, index);
    ReadText(record, "obstacle", data.obstacle, index);
    return data;
}

Response<GameStageData> StageTableFromJson(const eng::Json& document) {
    if (!document.is_object()) {
        throw eng::EngineError("the stage table is not a JSON object");
    }
    Response<GameStageData> table;
    const auto it = document.find("list");
    // No list, or a null one, gives an empty table rather than an error.
    if (it == document.end() || it->is_null()) {
        return table;
    }
    if (!it->is_array()) {
        throw eng::EngineError("the stage table's \"list\" is not an array");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Indexes in errors count from 0, so "stage record 0" is the one GameStage uses for level
        // 1.
        table.list.push_back(StageRecordFromJson((*it)[i], i));
    }
    return table;
}

}  // namespace game
