/*
 * Rewrites the Text on its own object every frame from the shared Energy; while either is missing,
 * the line stays as it was.
 */
#include "game/progress/EnergyStatus.h"

#include "engine/ui/Text.h"
#include "game/progress/Energy.h"

namespace game {

std::string EnergyStatus::Line(int energy, bool full, const std::string& timeToNext) {
    const std::string count = "当前体力 " + std::to_string(energy);
    // `timeToNext` is ignored when full, because CalcTimer stops refreshing it at the ceiling.
    return full ? count + " · 已满" : count + " · " + timeToNext + " 后恢复 1 点";
}

void EnergyStatus::Update() {
    const auto text = GetComponent<eng::Text>();
    if (!text || !Energy::Instance) {
        return;
    }
    const auto& energy = *Energy::Instance;
    text->SetText(Line(energy.GetEnergyCount(), energy.IsFullEnergy(), energy.strTime));
}

}  // namespace game
