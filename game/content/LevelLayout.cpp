/*
 * Reads a level layout into top-level elements and children, going through "skins", "default", the
 * slots and their attachments. Exceptions are caught and stored as text, so the caller must check
 * error.
 */
#include "game/content/LevelLayout.h"

#include <exception>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"

namespace game {

LevelLayout LevelLayout::Parse(const std::string& data, const std::string&) {
    LevelLayout layout;
    try {
        const eng::Json root = eng::Json::parse(data);
        // Each member is checked before it is indexed, since operator[] on a const JSON object
        // must not be given a missing key.
        if (!root.is_object() || !root.contains("skins") || !root["skins"].is_object()) {
            throw eng::EngineError("the layout has no \"skins\" object");
        }
        const eng::Json& skins = root["skins"];
        if (!skins.contains("default") || !skins["default"].is_object()) {
            throw eng::EngineError("the layout has no \"skins\".\"default\" object");
        }
        for (const auto& [slot, attachments] : skins["default"].items()) {
            if (!attachments.is_object()) {
                throw eng::EngineError("layout slot \"" + slot + "\" is not a JSON object");
            }
            for (const auto& [attachment, members] : attachments.items()) {
                // The item is named after its slot, not its attachment. Two parentless attachments
                // in one slot therefore clash in Add, which ends the reading, while children may
                // share a name.
                FurnitureItemData item(members, slot);
                if (!item.Parent.empty()) {
                    layout.children.push_back(std::move(item));
                } else {
                    layout.elements.Add(std::move(item));
                }
            }
        }
    } catch (const std::exception& e) {
        layout.error = e.what();
    }
    return layout;
}

}  // namespace game
