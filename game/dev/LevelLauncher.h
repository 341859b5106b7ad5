#pragma once

namespace eng {
class World;
}

namespace game {

// Development shortcut: opens level `level` straight after start-up, as a level button would
// (without charging energy): the stage table holder on "Main Camera", the level number, the
// parsed layout, the menu music off and the level screen of the layout in use open.
class LevelLauncher {
  public:
    static void OpenLevel(eng::World& world, int level);
};

}  // namespace game
