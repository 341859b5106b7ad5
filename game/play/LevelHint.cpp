/*
 * Turns a click on the hint button into a temporary display on the board. ShowHint snapshots the
 * board, asks HintSolver for a move, pays for it, lights the blocks and the piece, and schedules
 * EndHint. The light objects are created under the blocks and the piece rather than under this
 * button, so they are tracked in a list and removed by EndHint, whether the timer, a new hint, a
 * win or this object's destruction calls for it.
 */
#include "game/play/LevelHint.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/BoardSnapshot.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayNames.h"
#include "game/progress/Energy.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

constexpr float kGlowMargin = 14;  // around the piece's cells, in the piece's own units
constexpr float kPulseSeconds = 0.4f;
constexpr float kDimAlpha = 0.55f;

std::string PlaceText(int taps) {
    if (taps == 0) {
        return "把发光的小动物放到亮起的格子里";
    }
    return "点发光的小动物转 " + std::to_string(taps) + " 下，再放到亮起的格子里";
}

}  // namespace

void LevelHint::Start() {
    if (auto button = GetComponent<eng::Button>()) {
        const auto self = SelfRef<LevelHint>();
        // The listener holds a reference it can test, so a click that arrives after this component
        // is gone does nothing.
        button->onClick.AddListener([self] {
            if (self) {
                self->ShowHint();
            }
        });
    }
}

void LevelHint::Update() {
    // The win panel takes the stage: nothing keeps glowing under it.
    if (shown_ || !lights_.empty()) {
        if (const auto screen = Screen(); screen && screen->won()) {
            // Drops the pending timer as well, since the hint it was meant to end is cleared right
            // here.
            CancelInvoke("EndHint");
            EndHint();
        }
    }
}

void LevelHint::OnDestroy() {
    // The lights hang under other objects and would otherwise stay behind when this one goes.
    EndHint();
}

eng::Ref<LevelScreen> LevelHint::Screen() const {
    return gameObject().GetComponentInParent<LevelScreen>();
}

void LevelHint::ShowHint() {
    const auto screen = Screen();
    if (!screen || screen->won() || !screen->enabled() || !Energy::Instance) {
        return;
    }
    auto& energy = *Energy::Instance;
    // Checked before the solver runs, so a player with no undo item left is sent to the other
    // screen without a search.
    if (energy.GetRevokeCount() <= 0) {
        Singleton<UIManager>::Instance().Open(ScreenNames::kRevokeUI);
        return;
    }
    const BoardSnapshot snapshot = BoardSnapshot::Read(screen.Get());
    const auto hint = HintSolver::Find(snapshot.board);
    // Returning before the count is lowered means that a request without a hint costs nothing.
    if (!hint) {
        screen->OnMainCollectClicked("现在没有可以提示的啦");
        return;
    }
    energy.SetRevokeCount(energy.GetRevokeCount() - 1);
    // Must come before `shown_` is set, because EndHint resets it along with the old lights.
    EndHint();
    // Without this, the previous hint's timer would cut the new one short: asked for 3 seconds
    // into a 4-second hint, it would vanish after 1.
    CancelInvoke("EndHint");
    shown_ = hint;
    // The snapshot's `pieces` and `turns` are indexed like the board's pieces, so the hint's index
    // fits all of them.
    const auto& piece = snapshot.pieces[hint->piece];
    if (hint->kind == Hint::Kind::Place) {
        BringIntoTrayView(screen.Get(), piece);
        for (const GridCell cell : hint->cells) {
            if (const auto block = snapshot.blockAt.find(cell); block != snapshot.blockAt.end()) {
                Light(block->second);
            }
        }
        // Taps still needed from the piece's present rotation. C++ remainders keep the sign, hence
        // the added 4: target 0 with current turns 1 gives -1, then 3.
        const int taps = ((hint->placement.turns - snapshot.turns[hint->piece]) % 4 + 4) % 4;
        screen->OnMainCollectClicked(PlaceText(taps));
        world().log().Info(
            "提示：" + piece->name() + " 放到 (" + std::to_string(hint->placement.pivot.x) + ", " +
            std::to_string(hint->placement.pivot.y) + ")，转 " + std::to_string(taps) + " 下");
    } else {
        screen->OnMainCollectClicked("这只小动物挡住了路，用撤销把它拿回来");
        world().log().Info("提示：拿回 " + piece->name());
    }
    Glow(piece);
    Invoke("EndHint", kShownSeconds);
}

void LevelHint::EndHint() {
    for (const auto& light : lights_) {
        // A light may already have been destroyed along with the block or piece it hangs under.
        if (light && !light->IsDestroyed()) {
            eng::KillTweens(light);
            world().Destroy(light);
        }
    }
    lights_.clear();
    blocks_.clear();
    piece_ = {};
    shown_.reset();
}

void LevelHint::Glow(const eng::Ref<eng::GameObject>& piece) {
    // The bounds start inverted, so the first cell sets all four. If no child is a cell they stay
    // inverted, which the `left > right` test below catches.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = left;
    float top = right;
    for (const auto& child : piece->children()) {
        if (!PlayNames::IsCell(child->name())) {
            continue;
        }
        const auto p = child->transform().localPosition();
        // A cell's position is its centre, so the box reaches half a cell further on each side.
        // Were a cell 100 units wide, cells at x 0 and 100 would give -50 to 150, a glow 228 wide
        // with both margins, centred at 50.
        const float half = BoardSnapshot::kCellUnits / 2;
        left = std::min(left, p.x - half);
        right = std::max(right, p.x + half);
        bottom = std::min(bottom, p.y - half);
        top = std::max(top, p.y + half);
    }
    if (left > right) {
        return;
    }
    const auto glow = eng::Instantiate(world(), kLightTemplate, piece);
    glow->SetSiblingIndex(0);  // behind the cells and the animal
    if (auto rect = glow->GetComponent<eng::RectTransform>()) {
        // Anchored at the piece's pivot, which is its local origin: cell positions are local.
        const auto parentRect = piece->GetComponent<eng::RectTransform>();
        const eng::Vec2 origin = parentRect ? parentRect->pivot() : eng::Vec2{0.5f, 0.5f};
        rect->SetAnchorMin(origin);
        rect->SetAnchorMax(origin);
        rect->SetSizeDelta({right - left + 2 * kGlowMargin, top - bottom + 2 * kGlowMargin});
        rect->SetAnchoredPosition({(left + right) / 2, (bottom + top) / 2});
    }
    piece_ = piece;
    lights_.push_back(glow);
    Pulse(glow);
}

void LevelHint::Light(const eng::Ref<eng::GameObject>& block) {
    const auto light = eng::Instantiate(world(), kLightTemplate, block);
    blocks_.push_back(block);
    lights_.push_back(light);
    Pulse(light);
}

void LevelHint::Pulse(const eng::Ref<eng::GameObject>& light) {
    // Without a tween service or an image the light still shows, only without pulsing.
    if (world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    const auto image = light->GetComponent<eng::Image>();
    if (!image) {
        return;
    }
    auto alpha = [image](float to) {
        return eng::TweenFloat(
                   eng::Ref<eng::Component>(image), [image] { return image->canvasAlpha(); },
                   [image](float a) { image->SetCanvasAlpha(a); }, to, kPulseSeconds)
            .SetEase(eng::Ease::InOutQuad);
    };
    // One round takes 0.8 seconds: down to 0.55 and back to full, repeated until the tweens are
    // killed.
    eng::MakeSequence(world()).Append(alpha(kDimAlpha)).Append(alpha(1)).SetLoops(-1);
}

void LevelHint::BringIntoTrayView(const LevelScreen& screen,
                                  const eng::Ref<eng::GameObject>& piece) {
    const auto temp = screen.Temp;
    // Only a piece lying directly in the tray can be scrolled into view.
    if (!temp || piece->parent() != temp || !temp->parent()) {
        return;
    }
    const auto viewRect = temp->parent()->GetComponent<eng::RectTransform>();
    auto content = temp->GetComponent<eng::RectTransform>();
    if (!viewRect || !content) {
        return;
    }
    const auto view = viewRect->WorldRect();
    const float x = piece->transform().position().x;
    const float margin = view.width * 0.15f;
    // A piece within the middle 70 percent of the view stays put: in a view from 0 to 1000, that
    // is x from 150 to 850.
    if (x >= view.x + margin && x <= view.x + view.width - margin) {
        return;
    }
    const float scale = temp->transform().lossyScale().x;
    // The distance to the view's centre is in world units and is divided by the tray's scale to
    // suit the anchored position. With the centre at 500, a piece at 900 and scale 2, the shift is
    // -200. A zero scale is treated as 1 to avoid dividing by it.
    const float shift = (view.x + view.width / 2 - x) / (scale != 0 ? scale : 1);
    const auto p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x + shift, p.y});
}

}  // namespace game
