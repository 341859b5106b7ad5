#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

class FurnitureTable;

// The board of the level being played: the background, one block per board cell ("Kuai") and
// one object per obstacle, each with a box collider the pieces' drop test probes. Every frame it
// counts the placed pieces; when all are placed it records the win and shows the win panel.
class LevelMap : public eng::Behaviour {
  public:
    static inline eng::Ref<LevelMap> instance;
    static constexpr int kFirstWinEnergy = 5;
    static constexpr float kRaise = 80;

    std::string_view TypeName() const override { return "LevelMap"; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void InItGameBackground();
    void InItFrame();
    void InItobstacle();
    void InitAnimaleNumber();
    void Radiographic();
    void IsWin();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("Radiographic", &LevelMap::Radiographic)
            .Operation("IsWin", &LevelMap::IsWin);
    }

    const FurnitureTable* levelMapData = nullptr;  // MapManager's table itself, not a copy
    float x = 0;
    float y = 0;
    int Oblicertc = 0;
    std::vector<eng::Ref<eng::GameObject>> KuaiAll;

  private:
    int level() const;
    std::string LevelFolder() const;
    // A missing picture is logged and drawn as a plain square of one block.
    std::shared_ptr<const eng::Sprite> Picture(const std::string& path) const;
    eng::Ref<eng::GameObject> AddElement(const std::string& name, float posX, float posY,
                                         const std::string& picturePath, int* width);
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
