#pragma once

namespace game {

// The screens the screen manager opens by name; each is the template "Prefabs/UI/<name>".
struct ScreenNames {
    static constexpr const char* kStartUI = "StartUI";
    static constexpr const char* kMainUI = "MainUI";
    static constexpr const char* kPlotUI = "PlotUI";
    static constexpr const char* kSettingUI = "SettingUI";
    static constexpr const char* kStageSelectUI = "StageSelectUI";
    static constexpr const char* kStageSelectUIIPAD = "StageSelectUIIPAD";
    static constexpr const char* kLevelUI = "LevelUI";
    static constexpr const char* kLevelUIIPAD = "LevelUIIPAD";
    static constexpr const char* kEnergyUI = "EnergyUI";
    static constexpr const char* kTimeUI = "TimeUI";
    static constexpr const char* kRevokeUI = "RevokeUI";
};

}  // namespace game
