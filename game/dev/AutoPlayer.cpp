/*
 * Turns a solver's answer into pointer events and checks that the game accepts them. PlayLevel
 * waits for the board, lays a grid over its blocks, drops the covered ones and hands the free
 * cells and the tray's shapes to PuzzleSolver. Then it works piece by piece: scroll into view, tap
 * to turn, drag to the block, check that it stayed. Each queued pointer event is followed by one
 * stepFrame_ call, so the game handles it before the next. The first failure ends the run; Fail
 * logs it and keeps the text for failure().
 */
#include "game/dev/AutoPlayer.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/play/AnimalCollect.h"
#include "game/play/LevelMap.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayNames.h"
#include "game/solver/PuzzleSolver.h"

namespace game {
namespace {

// Cell spacing in a piece's own space, before any scale; PlayLevel divides local positions by it.
constexpr int kCellUnits = 48;
constexpr int kBoardWaitFrames = 120;
constexpr int kDragSteps = 12;
constexpr int kSettleFrames = 3;
constexpr int kScrollSteps = 40;
constexpr int kHoldFrames = 8;
// Frames given to the tray after a scroll, so that BringIntoView measures positions that have
// stopped changing.
constexpr int kScrollSettleFrames = 30;
constexpr int kMaxScrolls = 12;

int Rounded(float v) {
    return static_cast<int>(std::lround(v));
}

struct PieceInfo {
    eng::Ref<eng::GameObject> object;
    game::PieceShape shape;
};

// Counts clockwise quarter turns as 0 to 3, the direction in which a tap turns a piece. A rotation
// of -90 gives 1; +90 gives -1, which the wrap makes 3, since % keeps the sign of a negative
// number.
int TurnsOf(const eng::GameObject& piece) {
    const int quarter = Rounded(-piece.transform().localRotation() / 90.0f);
    return ((quarter % 4) + 4) % 4;
}

// The walk starts at the object itself, so root counts as part of itself; a null object belongs to
// nothing.
bool IsPartOf(const eng::Ref<eng::GameObject>& object, const eng::GameObject& root) {
    for (auto node = object; node; node = node->parent()) {
        if (node.Raw() == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

AutoPlayer::AutoPlayer(eng::World& world, eng::Input& input, std::function<void()> stepFrame)
    : world_(world), input_(input), stepFrame_(std::move(stepFrame)) {}

// Returns false so that callers can log, record and leave in one return statement.
bool AutoPlayer::Fail(std::string why) {
    failure_ = std::move(why);
    world_.log().Error("autoplay: " + failure_);
    return false;
}

void AutoPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        stepFrame_();
    }
}

// Press and release need a frame each, so that the game sees a pointer held down and then let go.
void AutoPlayer::Tap(eng::Vec2 at) {
    input_.QueuePointerDown(0, at);
    stepFrame_();
    input_.QueuePointerUp(0, at);
    stepFrame_();
}

void AutoPlayer::Drag(eng::Vec2 from, eng::Vec2 to, int steps, int holdFrames) {
    input_.QueuePointerDown(0, from);
    stepFrame_();
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps up to exactly 1, so the last move is already at the target before the
        // release.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input_.QueuePointerMove(0, from + (to - from) * t);
        stepFrame_();
    }
    // Resting before the release leaves a scroll view nothing to coast with.
    for (int i = 0; i < holdFrames; ++i) {
        input_.QueuePointerMove(0, to);
        stepFrame_();
    }
    input_.QueuePointerUp(0, to);
    stepFrame_();
}

// The screen, the parsed level data and the board object can turn up in different frames, so all
// are asked for together, once a frame, until the frame limit runs out.
bool AutoPlayer::WaitForBoard() {
    for (int i = 0; i < kBoardWaitFrames; ++i) {
        const auto screen = LevelScreen::Current();
        if (screen && LevelMap::instance && LevelMap::instance->levelMapData != nullptr &&
            screen->gameObject().FindChild(PlayNames::kBoard)) {
            Frames(1);  // the pieces' own start steps
            return true;
        }
        Frames(1);
    }
    return false;
}

// Looks for a spot where a press reaches the tray and not a piece, because pressing a piece would
// drag it instead of scrolling. The rows nearest the edges are tried first, the middle column
// before the sides: in a view 1000 wide and 200 high at the origin, the first try is (500, 12). A
// point that nothing lies under counts as empty too. Needs an open level screen.
std::optional<eng::Vec2> AutoPlayer::EmptyTrayPoint(const eng::Rect& view) const {
    auto& ui = world_.Service<eng::UiSystem>();
    const auto screen = LevelScreen::Current();
    for (float fy : {0.06f, 0.94f, 0.5f, 0.2f, 0.8f}) {
        for (float fx : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
            const eng::Vec2 p{view.x + view.width * fx, view.y + view.height * fy};
            const auto hits = ui.RaycastAll(p);
            bool onPiece = false;
            for (const auto& hit : hits) {
                for (const auto& piece : screen->Temp->children()) {
                    onPiece = onPiece || IsPartOf(hit.gameObject, piece.Get());
                }
                break;  // only the topmost one takes the press
            }
            if (!onPiece) {
                return p;
            }
        }
    }
    return std::nullopt;
}

bool AutoPlayer::BringIntoView(const eng::Ref<eng::GameObject>& piece) {
    const auto screen = LevelScreen::Current();
    const auto viewport = screen->Temp->parent();
    const auto viewRect = viewport ? viewport->GetComponent<eng::RectTransform>() : nullptr;
    // A tray without a viewport rectangle has nothing to scroll, so the piece counts as visible.
    if (!viewRect) {
        return true;
    }
    const float margin = 0.12f;
    // The piece is measured anew after each scroll, because the tray may stop short of the
    // distance dragged.
    for (int attempt = 0; attempt < kMaxScrolls; ++attempt) {
        const auto view = viewRect->WorldRect();
        const float x = piece->transform().position().x;
        const float left = view.x + view.width * margin;
        const float right = view.x + view.width * (1 - margin);
        if (x >= left && x <= right) {
            return true;
        }
        const auto start = EmptyTrayPoint(view);
        if (!start) {
            return Fail("no empty place in the tray to scroll it by");
        }
        const float centre = view.x + view.width * 0.5f;
        float shift = centre - x;
        const float limit = view.width * 0.4f;
        // One drag covers at most 0.4 of the view. With a view from 0 to 1000 and a piece at 1500,
        // the wanted shift of -1000 becomes -400 and later rounds do the rest.
        shift = std::max(-limit, std::min(limit, shift));
        Drag(*start, {start->x + shift, start->y}, kScrollSteps, kHoldFrames);
        Frames(kScrollSettleFrames);
    }
    return Fail("piece " + piece->name() + " could not be scrolled into view");
}

bool AutoPlayer::PlayLevel() {
    if (!WaitForBoard()) {
        return Fail("no level screen with a board");
    }
    const auto screen = LevelScreen::Current();
    const auto board = screen->gameObject().FindChild(PlayNames::kBoard);
    const eng::Physics2D physics(world_);

    // Free blocks, on a grid of one block.
    std::vector<eng::Ref<eng::GameObject>> blocks;
    for (const auto& child : board->children()) {
        if (PlayNames::IsBlock(child->name())) {
            blocks.push_back(child);
        }
    }
    // With no blocks there is nothing to place, so the level must already count as won after a few
    // frames.
    if (blocks.empty()) {
        Frames(kSettleFrames);
        return screen->won() ? true : Fail("a board without blocks was not won");
    }
    // World distance between neighbouring blocks: block positions are read in world space, so the
    // board's scale has to be included.
    const float pitch =
        static_cast<float>(LevelMap::instance->Oblicertc) * board->transform().lossyScale().x;
    // The first block becomes cell (0, 0) and the others are counted from it; cells may be
    // negative. With a pitch of 40, a block 80 to the right and 40 below is (2, -1). Rounding
    // absorbs offsets of less than half a pitch.
    const auto origin = blocks.front()->transform().position();
    auto gridOf = [&](eng::Vec3 p) {
        return game::GridCell{Rounded((p.x - origin.x) / pitch), Rounded((p.y - origin.y) / pitch)};
    };
    std::map<game::GridCell, eng::Ref<eng::GameObject>> blockAt;
    std::vector<game::GridCell> free;
    for (const auto& block : blocks) {
        const auto p = block->transform().position();
        const auto cell = gridOf(p);
        blockAt[cell] = block;
        // A block is taken when a collider of something other than a block lies over its centre.
        // Pieces still in the tray don't interfere, as their cell colliders are off until they are
        // placed.
        bool covered = false;
        for (const auto& collider : physics.OverlapPointAll({p.x, p.y})) {
            covered = covered || !PlayNames::IsBlock(collider->gameObject().name());
        }
        if (!covered) {
            free.push_back(cell);
        }
    }

    // Each piece's cells relative to its pivot, in its untouched orientation.
    std::vector<PieceInfo> pieces;
    // Copied into a list before play starts: dragging moves a piece out of the tray's children,
    // while index i must keep matching the solver's placement i.
    for (const auto& piece : screen->Temp->children()) {
        std::vector<game::GridCell> cells;
        for (const auto& child : piece->children()) {
            if (!PlayNames::IsCell(child->name())) {
                continue;
            }
            // In the piece's own space: the template's shape, whatever the current turn.
            const auto local =
                piece->transform().InverseTransformPoint(child->transform().position());
            // A cell at local (96, -48) becomes (2, -1).
            cells.push_back({Rounded(local.x / kCellUnits), Rounded(local.y / kCellUnits)});
        }
        // A set of cells that cannot form a shape raises; it is reported as a failure with the
        // piece's name.
        try {
            pieces.push_back({piece, game::PieceShape::FromCells(cells, {0, 0})});
        } catch (const std::exception& e) {
            return Fail("piece " + piece->name() + ": " + e.what());
        }
    }
    std::vector<game::PieceShape> shapes;
    for (const auto& p : pieces) {
        shapes.push_back(p.shape);
    }
    const game::PuzzleSolver solver(game::Board(free), shapes);
    const auto solution = solver.Solve();
    if (!solution) {
        return Fail("the solver found no covering");
    }

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i].object;
        const auto& placement = (*solution)[i];
        // The solver answers in grid cells; the map leads back to the live block whose centre the
        // piece's pivot is dropped on.
        const auto target = blockAt.find(placement.pivot);
        if (target == blockAt.end()) {
            return Fail("no block at the solver's place for " + piece->name());
        }
        if (!BringIntoView(piece)) {
            return false;
        }
        // Turns still missing, counted clockwise: from 3 to 1 the difference is -2, which wraps to
        // 2 taps. Turning comes before dragging, since a placed piece ignores taps.
        const int taps = ((placement.turns - TurnsOf(piece.Get())) % 4 + 4) % 4;
        for (int t = 0; t < taps; ++t) {
            const auto p = piece->transform().position();
            Tap({p.x, p.y});
        }
        // Read only now, because scrolling has moved the piece since the tray was first examined.
        const auto from = piece->transform().position();
        const auto to = target->second->transform().position();
        Drag({from.x, from.y}, {to.x, to.y}, kDragSteps);
        Frames(kSettleFrames);
        const auto collect = piece->GetComponent<AnimalCollect>();
        // iStrrue is set on release only if the piece ended up under the board; a refused drop
        // sends it back to the tray and leaves this false.
        if (!collect || !collect->iStrrue) {
            return Fail("piece " + piece->name() + " did not stay on the board");
        }
    }
    Frames(kSettleFrames);
    return screen->won() ? true : Fail("every piece is placed but the level was not won");
}

}  // namespace game
