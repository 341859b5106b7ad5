/*
 * Builds a puzzle level backwards from its answer: a board is carved, its free cells are cut into
 * pieces, and each piece gets an animal of that shape, so the cut itself is a solution.
 * DifficultyOf sets the targets, ChooseGrid and CarveBlocks make the outline, and Partitioned does
 * the cutting. Design repeats this at random, scores the results and lets the solver choose among
 * the best few. A level's draws come from one generator in a fixed order, so adding, dropping or
 * moving a draw changes the level a seed gives. The first two levels are fixed and draw nothing.
 */
#include "tools/levelgen/src/LevelDesigner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

#include "tools/levelgen/src/AnimalBody.h"
#include "tools/levelgen/src/ChapterTheme.h"
#include "tools/levelgen/src/Polyomino.h"
#include "tools/levelgen/src/Rng.h"
#include "tools/levelgen/src/SolverNames.h"

namespace levelgen {
namespace {

// Counting stops here, so a stored count of 300 stands for 300 or more.
constexpr std::size_t kSolutionLimit = 300;

// How hard a level is.
struct Difficulty {
    // A target only: Partitioned cuts until no cell is left, and Design scores how far the number
    // of pieces is off.
    int pieces = 3;
    // Index 0 has weight 0 and is there so that the index is the size itself.
    std::array<double, 6> sizeWeights{};  // by piece size 1 to 5
    double holeShare = 0;                 // grid cells without a block
    int blockObstacles = 0;
    int holeObstacles = 0;
    int maxSmall = 2;  // pieces of one or two cells
};

// Blends the targets from the first to the last level of a chapter. With ten levels to a chapter,
// level 25 has chapter 2, index 4 and t = 0.44, so pieces is 5 + 2 * 0.44 = 5.89, rounded to 6,
// and blockObstacles is 1.44, rounded to 1. The tables have eight rows, so level must be at least
// 1 and chapter at most 7.
Difficulty DifficultyOf(int level) {
    const int chapter = (level - 1) / ChapterTheme::kLevelsPerChapter;
    const int index = (level - 1) % ChapterTheme::kLevelsPerChapter;
    const double t = index / 9.0;
    static constexpr std::array<std::array<int, 2>, 8> kPieces{
        {{3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 10}, {9, 11}, {10, 13}}};
    static constexpr std::array<std::array<double, 6>, 8> kSizes{{
        {0, 0.10, 0.30, 0.35, 0.25, 0.00},
        {0, 0.03, 0.14, 0.30, 0.30, 0.23},
        {0, 0.02, 0.10, 0.24, 0.32, 0.32},
        {0, 0.02, 0.08, 0.20, 0.35, 0.35},
        {0, 0.02, 0.07, 0.18, 0.35, 0.38},
        {0, 0.02, 0.06, 0.16, 0.34, 0.42},
        {0, 0.01, 0.05, 0.14, 0.34, 0.46},
        {0, 0.01, 0.05, 0.12, 0.32, 0.50},
    }};
    static constexpr std::array<double, 8> kHoles{0.04, 0.08, 0.11, 0.13, 0.15, 0.17, 0.19, 0.21};
    static constexpr std::array<std::array<int, 2>, 8> kBlockObstacles{
        {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 3}, {3, 3}, {3, 4}}};
    const auto c = static_cast<std::size_t>(chapter);
    Difficulty d;
    d.pieces = static_cast<int>(std::lround(kPieces[c][0] + (kPieces[c][1] - kPieces[c][0]) * t));
    d.sizeWeights = kSizes[c];
    // The first chapter starts without holes and climbs to 0.08; later ones climb from 70 to 100
    // percent of their table value.
    d.holeShare = chapter == 0 ? kHoles[0] * t * 2 : kHoles[c] * (0.7 + 0.3 * t);
    d.blockObstacles =
        chapter == 0
            ? (index >= 6 ? 1 : 0)
            : static_cast<int>(std::lround(kBlockObstacles[c][0] +
                                           (kBlockObstacles[c][1] - kBlockObstacles[c][0]) * t));
    // Integer division raises this every second chapter: 1 for chapter 1, 2 for chapters 2 and 3,
    // up to 4 for chapters 6 and 7.
    d.holeObstacles = chapter == 0 ? (index >= 8 ? 1 : 0) : 1 + chapter / 2;
    d.maxSmall = chapter == 0 ? 2 : 1;
    return d;
}

// Weighted average of the piece sizes; the first chapter's row gives 0.1 * 1 + 0.3 * 2 + 0.35 * 3
// + 0.25 * 4 = 2.75 cells. At least one weight must be above zero, since their sum is the divisor.
double MeanSize(const Difficulty& d) {
    double sum = 0;
    double weight = 0;
    for (std::size_t s = 1; s < d.sizeWeights.size(); ++s) {
        sum += static_cast<double>(s) * d.sizeWeights[s];
        weight += d.sizeWeights[s];
    }
    return sum / weight;
}

// Draws a size in proportion to its weight by walking down the weights. With the first chapter's
// row and a draw of 0.45, pick goes to 0.35, then 0.05, then -0.30, which gives size 3.
int SampleSize(Rng& rng, const Difficulty& d) {
    double total = 0;
    for (const double w : d.sizeWeights) {
        total += w;
    }
    double pick = rng.Unit() * total;
    for (std::size_t s = 1; s < d.sizeWeights.size(); ++s) {
        pick -= d.sizeWeights[s];
        if (pick < 0) {
            return static_cast<int>(s);
        }
    }
    // Reached when rounding leaves pick at or above zero after the last weight.
    return 4;
}

constexpr std::array<GridCell, 4> kSteps{GridCell{1, 0}, GridCell{-1, 0}, GridCell{0, 1},
                                         GridCell{0, -1}};

// A grid of cells with a mark each: -2 not part of the region, -1 open, 0.. a piece.
class Grid {
  public:
    Grid(int columns, int rows) : columns_(columns), rows_(rows), marks_(columns * rows, -2) {}

    bool Inside(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < columns_ && c.y < rows_; }
    // Does not check bounds, so a cell that may lie off the grid has to pass Inside or Open first.
    int& At(GridCell c) { return marks_[static_cast<std::size_t>(c.y * columns_ + c.x)]; }
    int At(GridCell c) const { return marks_[static_cast<std::size_t>(c.y * columns_ + c.x)]; }
    bool Open(GridCell c) const { return Inside(c) && At(c) == -1; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    std::vector<GridCell> OpenCells() const {
        std::vector<GridCell> out;
        for (int y = 0; y < rows_; ++y) {
            for (int x = 0; x < columns_; ++x) {
                if (Open({x, y})) {
                    out.push_back({x, y});
                }
            }
        }
        return out;
    }
    int OpenNeighbours(GridCell c) const {
        int n = 0;
        for (const GridCell s : kSteps) {
            n += Open(c + s) ? 1 : 0;
        }
        return n;
    }
    // Sizes of the groups of open cells that touch each other.
    std::vector<int> OpenGroups() const {
        std::vector<int> sizes;
        std::vector<bool> seen(marks_.size(), false);
        for (const GridCell start : OpenCells()) {
            if (seen[Index(start)]) {
                continue;
            }
            int size = 0;
            std::vector<GridCell> stack{start};
            // A cell is marked when pushed, not when popped; otherwise two neighbours could both
            // push it and it would be counted twice.
            seen[Index(start)] = true;
            while (!stack.empty()) {
                const GridCell c = stack.back();
                stack.pop_back();
                ++size;
                for (const GridCell s : kSteps) {
                    const GridCell n = c + s;
                    if (Open(n) && !seen[Index(n)]) {
                        seen[Index(n)] = true;
                        stack.push_back(n);
                    }
                }
            }
            sizes.push_back(size);
        }
        return sizes;
    }

  private:
    std::size_t Index(GridCell c) const { return static_cast<std::size_t>(c.y * columns_ + c.x); }
    int columns_;
    int rows_;
    std::vector<int> marks_;
};

// The board's outline: a rectangle with notches and holes that keeps every row and column and
// stays in one piece.
std::vector<GridCell> CarveBlocks(Rng& rng, int columns, int rows, int holes) {
    Grid grid(columns, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            grid.At({x, y}) = -1;
        }
    }
    // Tries the removal on the grid itself and puts the cell back before returning, so the caller
    // has to mark it again if it accepts. Taking the last open cell fails too, since no group is
    // left.
    auto keepsShape = [&](GridCell c) {
        grid.At(c) = -2;
        bool ok = grid.OpenGroups().size() == 1;
        int inRow = 0;
        int inColumn = 0;
        for (int x = 0; x < columns; ++x) {
            inRow += grid.Open({x, c.y}) ? 1 : 0;
        }
        for (int y = 0; y < rows; ++y) {
            inColumn += grid.Open({c.x, y}) ? 1 : 0;
        }
        ok = ok && inRow > 0 && inColumn > 0;
        grid.At(c) = -1;
        return ok;
    };
    int removed = 0;
    // A refused cell can be picked again, so the attempts are capped. The result may then have
    // fewer gaps than asked for.
    int attempts = 0;
    while (removed < holes && attempts++ < 400) {
        std::vector<GridCell> candidates;
        for (const GridCell c : grid.OpenCells()) {
            // A border cell lacks at least one neighbour, so each open one passes the first test
            // below. Chance is drawn just for the inner cells with three or four open neighbours;
            // reordering the conditions would shift all later draws.
            const bool border = c.x == 0 || c.y == 0 || c.x == columns - 1 || c.y == rows - 1;
            const int open = grid.OpenNeighbours(c);
            // Notches grow from the edge and from earlier notches; now and then a hole inside.
            if ((border && open <= 3) || open <= 2 || rng.Chance(0.04)) {
                candidates.push_back(c);
            }
        }
        if (candidates.empty()) {
            break;
        }
        const GridCell pick = rng.Pick(candidates);
        if (keepsShape(pick)) {
            grid.At(pick) = -2;
            ++removed;
        }
    }
    return grid.OpenCells();
}

struct Partition {
    std::vector<std::vector<GridCell>> pieces;
    // Stays -1, which matches no piece, when there was no featured shape to place.
    int featuredIndex = -1;
};

// Grows pieces one by one from the hardest open cell (the one with the fewest open
// neighbours), so that no cell is left stranded.
std::optional<Partition> Partitioned(Rng& rng, int columns, int rows,
                                     const std::vector<GridCell>& free, const Difficulty& d,
                                     const std::vector<GridCell>& featured) {
    Grid grid(columns, rows);
    for (const GridCell c : free) {
        grid.At(c) = -1;
    }
    Partition partition;
    int small = 0;
    // Tells whether a lone open cell remains while no more small pieces are allowed. A group of
    // two is not caught here: if the allowance is used up, it fails later, when no piece of three
    // can grow in it.
    auto strandsCells = [&](int allowedSmall) {
        for (const int size : grid.OpenGroups()) {
            if (size == 1 && allowedSmall <= 0) {
                return true;
            }
        }
        return false;
    };
    if (!featured.empty()) {
        std::vector<GridCell> anchors = free;
        rng.Shuffle(anchors);
        // One turn is drawn and tried at all anchors. If it fits nowhere the whole partition
        // fails, and the next attempt in Design draws anew.
        const int turns = rng.Between(0, 3);
        std::vector<GridCell> shape;
        for (const GridCell c : featured) {
            shape.push_back(TurnClockwise(c, turns));
        }
        bool placed = false;
        for (const GridCell anchor : anchors) {
            std::vector<GridCell> cells;
            for (const GridCell c : shape) {
                cells.push_back(anchor + c);
            }
            // Anchor plus offset can fall outside the grid; Open checks that, so the unchecked At
            // below is reached only with cells on it.
            if (!std::all_of(cells.begin(), cells.end(),
                             [&](GridCell c) { return grid.Open(c); })) {
                continue;
            }
            for (const GridCell c : cells) {
                // The mark is the piece's index in partition.pieces, and the featured piece is the
                // first.
                grid.At(c) = 0;
            }
            if (strandsCells(d.maxSmall)) {
                for (const GridCell c : cells) {
                    grid.At(c) = -1;
                }
                continue;
            }
            partition.pieces.push_back(cells);
            partition.featuredIndex = 0;
            small += cells.size() <= 2 ? 1 : 0;
            placed = true;
            break;
        }
        if (!placed) {
            return std::nullopt;
        }
    }
    while (true) {
        std::vector<GridCell> open = grid.OpenCells();
        if (open.empty()) {
            break;
        }
        rng.Shuffle(open);
        // min_element returns the first of equal cells, so the shuffle before it breaks ties at
        // random.
        const GridCell seed =
            *std::min_element(open.begin(), open.end(), [&](GridCell a, GridCell b) {
                return grid.OpenNeighbours(a) < grid.OpenNeighbours(b);
            });
        const int id = static_cast<int>(partition.pieces.size());
        bool grown = false;
        // Each try samples a new size and grows a new shape from the same seed cell. Earlier
        // pieces are not taken back, so eight failures end the partition.
        for (int attempt = 0; attempt < 8 && !grown; ++attempt) {
            int target = std::min(SampleSize(rng, d), static_cast<int>(open.size()));
            // Once the small pieces are used up, a sampled 1 or 2 is raised to 3. With only two
            // open cells left the target stays 2, and the piece is refused below.
            if (small >= d.maxSmall) {
                target = std::max(target, std::min(3, static_cast<int>(open.size())));
            }
            std::vector<GridCell> cells{seed};
            grid.At(seed) = id;
            while (static_cast<int>(cells.size()) < target) {
                // Rebuilt for each added cell, because the piece's edge and the counts of open
                // neighbours have changed. A cell that touches the piece twice is listed once, or
                // it would get double weight.
                std::vector<GridCell> frontier;
                std::vector<double> weights;
                for (const GridCell c : cells) {
                    for (const GridCell s : kSteps) {
                        const GridCell n = c + s;
                        if (grid.Open(n) &&
                            std::find(frontier.begin(), frontier.end(), n) == frontier.end()) {
                            frontier.push_back(n);
                            // Cramped cells are favoured: one with no open neighbour weighs 1, one
                            // with three weighs 0.25. This takes in cells that would otherwise be
                            // cut off.
                            weights.push_back(1.0 / (1.0 + grid.OpenNeighbours(n)));
                        }
                    }
                }
                if (frontier.empty()) {
                    break;
                }
                double total = 0;
                for (const double w : weights) {
                    total += w;
                }
                double pick = rng.Unit() * total;
                std::size_t chosen = 0;
                // The test on the size comes first, so the last cell takes whatever rounding
                // leaves over. With weights 1 and 0.5 and a pick of 1.2, the first subtraction
                // leaves 0.2 and the second cell is chosen.
                while (chosen + 1 < frontier.size() && (pick -= weights[chosen]) >= 0) {
                    ++chosen;
                }
                grid.At(frontier[chosen]) = id;
                cells.push_back(frontier[chosen]);
            }
            const bool isSmall = cells.size() <= 2;
            // The piece may have ended below its target when the frontier ran out, so its real
            // size is judged. The allowance passed on already counts this piece if it is small.
            if ((isSmall && small >= d.maxSmall) ||
                strandsCells(d.maxSmall - small - (isSmall ? 1 : 0))) {
                for (const GridCell c : cells) {
                    grid.At(c) = -1;
                }
                continue;
            }
            small += isSmall ? 1 : 0;
            partition.pieces.push_back(cells);
            grown = true;
        }
        if (!grown) {
            return std::nullopt;
        }
    }
    return partition;
}

void ChooseGrid(Rng& rng, int area, int& columns, int& rows) {
    // Boards a little wider than tall suit the phone's screen; never more than the screen holds.
    int bestColumns = 2;
    int bestRows = 2;
    double bestScore = 1e9;
    for (int c = 2; c <= LevelDesigner::kMaxColumns; ++c) {
        for (int r = 2; r <= LevelDesigner::kMaxRows; ++r) {
            const double aspect = static_cast<double>(c) / r;
            const double score = std::abs(c * r - area) * 1.0 +
                                 std::abs(std::log(aspect / 1.2)) * 14.0 + rng.Unit() * 1.5 +
                                 (c * r < area ? 100.0 : 0.0);
            if (score < bestScore) {
                bestScore = score;
                bestColumns = c;
                bestRows = r;
            }
        }
    }
    columns = bestColumns;
    rows = bestRows;
}

}  // namespace

LevelDesigner::LevelDesigner(std::uint64_t seed, std::vector<AnimalDesign> animals)
    : seed_(seed), animals_(std::move(animals)) {
    // Reads the member, because the parameter has been moved from. Names under one shape keep the
    // order of the list, and AnimalFor picks by position, so reordering the list can change which
    // animals appear.
    for (const AnimalDesign& entry : animals_) {
        animalsByShape_[Polyomino::OneSidedKey(AnimalBody::Of(entry).cells)].push_back(entry.name);
    }
}

// Prefers the featured animal if it has this shape, else lets pick choose among the names. The
// list found is never empty, since an entry is only made together with its first name.
std::string LevelDesigner::AnimalFor(const std::vector<GridCell>& cells,
                                     const std::string& featured, std::uint64_t pick) const {
    const auto found = animalsByShape_.find(Polyomino::OneSidedKey(cells));
    if (found == animalsByShape_.end()) {
        throw std::runtime_error("no animal has the shape " + Polyomino::Picture(cells));
    }
    const auto& names = found->second;
    if (std::find(names.begin(), names.end(), featured) != names.end()) {
        return featured;
    }
    return names[pick % names.size()];
}

// Serves levels 1 and 2 only, as any number but 1 gets the second board. The solution count is
// left for Design to fill in.
LevelPlan LevelDesigner::Handmade(int level) const {
    LevelPlan plan;
    plan.number = level;
    plan.chapter = 1;
    plan.title = ChapterTheme::ForLevel(level).levels[static_cast<std::size_t>(level - 1)].title;
    if (level == 1) {
        // Two puppies on a two-by-two board: drag and drop, no turning needed.
        plan.columns = 2;
        plan.rows = 2;
        plan.blocks = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        plan.pieces = {{"Puppy", {{0, 1}, {1, 1}}}, {"Puppy", {{0, 0}, {1, 0}}}};
        plan.animals = {{"Puppy", 2}};
    } else {
        // The kitty only fits once it is turned.
        plan.columns = 3;
        plan.rows = 2;
        // The gap at (0, 1) leaves five blocks: three for the Kitty and two for the Puppy.
        plan.blocks = {{1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
        plan.pieces = {{"Kitty", {{1, 1}, {2, 1}, {2, 0}}}, {"Puppy", {{0, 0}, {1, 0}}}};
        plan.animals = {{"Kitty", 1}, {"Puppy", 1}};
    }
    return plan;
}

LevelPlan LevelDesigner::Design(int level) const {
    const ChapterTheme chapter = ChapterTheme::ForLevel(level);
    if (level <= 2) {
        LevelPlan plan = Handmade(level);
        std::vector<PieceShape> pieces;
        for (const auto& [name, count] : plan.animals) {
            for (int i = 0; i < count; ++i) {
                // The search result is used directly, so the animal list must contain the names
                // Handmade uses.
                pieces.push_back(AnimalBody::Of(*std::find_if(animals_.begin(), animals_.end(),
                                                              [&](const AnimalDesign& a) {
                                                                  return a.name == name;
                                                              }))
                                     .Shape());
            }
        }
        plan.solutions = PuzzleSolver(plan.FreeBoard(), pieces).CountSolutions(kSolutionLimit);
        return plan;
    }
    const LevelNote& note = chapter.levels[static_cast<std::size_t>((level - 1) % 10)];
    const Difficulty difficulty = DifficultyOf(level);
    Rng rng = Rng::Derived(seed_, "level", static_cast<std::uint64_t>(level));

    // Stays empty when the note's featured name is not in the list; Partitioned then places no
    // fixed piece.
    std::vector<GridCell> featuredCells;
    for (const AnimalDesign& entry : animals_) {
        if (entry.name == note.featured) {
            featuredCells = AnimalBody::Of(entry).Shape().Cells();
        }
    }

    struct Candidate {
        LevelPlan plan;
        double score = 0;
    };
    std::vector<Candidate> candidates;
    // Stops at 24 candidates, or after 400 attempts with however many there are.
    for (int attempt = 0; attempt < 400 && candidates.size() < 24; ++attempt) {
        const double mean = MeanSize(difficulty);
        // Level 3 asks for 3 pieces of 2.75 cells on average, so 8 cells. With a hole share of
        // 0.018 and no block obstacle, the area is 8 / 0.982 = 8.1, rounded up to 9, and a 3 by 3
        // grid then gets one hole.
        const int pieceCells = static_cast<int>(std::lround(difficulty.pieces * mean));
        const int area = static_cast<int>(
            std::ceil((pieceCells + difficulty.blockObstacles) / (1.0 - difficulty.holeShare)));
        LevelPlan plan;
        plan.number = level;
        plan.chapter = chapter.index;
        plan.title = note.title;
        ChooseGrid(rng, area, plan.columns, plan.rows);
        const int holes = plan.columns * plan.rows - pieceCells - difficulty.blockObstacles;
        plan.blocks = CarveBlocks(rng, plan.columns, plan.rows, std::max(0, holes));

        // Obstacles on blocks, away from the edge where possible.
        std::vector<GridCell> free = plan.blocks;
        std::vector<GridCell> spots = plan.blocks;
        rng.Shuffle(spots);
        // The sort is stable, so the shuffled order survives among the inner cells and among the
        // edge cells.
        std::stable_sort(spots.begin(), spots.end(), [&](GridCell a, GridCell b) {
            auto inner = [&](GridCell c) {
                return c.x > 0 && c.y > 0 && c.x < plan.columns - 1 && c.y < plan.rows - 1;
            };
            return inner(a) && !inner(b);
        });
        int obstacleNumber = 0;
        for (const GridCell spot : spots) {
            if (obstacleNumber >= difficulty.blockObstacles) {
                break;
            }
            std::vector<GridCell> rest;
            std::copy_if(free.begin(), free.end(), std::back_inserter(rest),
                         [&](GridCell c) { return c != spot; });
            Grid check(plan.columns, plan.rows);
            for (const GridCell c : rest) {
                check.At(c) = -1;
            }
            // The free cells must stay in one group. A spot that would split them is passed over,
            // so a board can end up with fewer obstacles than planned.
            if (check.OpenGroups().size() != 1) {
                continue;
            }
            free = rest;
            const std::string kind = rng.Pick(chapter.obstacles);
            ++obstacleNumber;
            plan.obstacles.push_back(
                {"Ca_" + kind + "_" + std::to_string(obstacleNumber), kind, spot, true});
        }
        // Decorations in some of the gaps.
        std::vector<GridCell> gaps;
        for (int y = 0; y < plan.rows; ++y) {
            for (int x = 0; x < plan.columns; ++x) {
                if (std::find(plan.blocks.begin(), plan.blocks.end(), GridCell{x, y}) ==
                    plan.blocks.end()) {
                    gaps.push_back({x, y});
                }
            }
        }
        rng.Shuffle(gaps);
        // These lie in gaps, so onBlock is false and the free cells stay as they are. The number
        // runs on from the block obstacles, which keeps the names distinct.
        for (int i = 0; i < difficulty.holeObstacles && i < static_cast<int>(gaps.size()); ++i) {
            const std::string kind = rng.Pick(chapter.obstacles);
            ++obstacleNumber;
            plan.obstacles.push_back({"Ca_" + kind + "_" + std::to_string(obstacleNumber), kind,
                                      gaps[static_cast<std::size_t>(i)], false});
        }

        const auto partition =
            Partitioned(rng, plan.columns, plan.rows, free, difficulty, featuredCells);
        if (!partition) {
            continue;
        }
        std::map<std::string, int> copies;
        std::set<std::vector<GridCell>> shapes;
        int small = 0;
        for (std::size_t i = 0; i < partition->pieces.size(); ++i) {
            const auto& cells = partition->pieces[i];
            const bool isFeatured = static_cast<int>(i) == partition->featuredIndex;
            // Next is drawn for the featured piece as well, even if its result goes unused.
            const std::string animal =
                AnimalFor(cells, isFeatured ? note.featured : std::string(), rng.Next());
            plan.pieces.push_back({animal, cells});
            ++copies[animal];
            shapes.insert(Polyomino::OneSidedKey(cells));
            small += cells.size() <= 2 ? 1 : 0;
        }
        // Lower is better. With 6 pieces wanted, a plan of 7 with one animal three times, 5
        // distinct shapes and one small piece scores 3 + 2 + 1 + 0.5 = 6.5.
        double score = std::abs(static_cast<int>(plan.pieces.size()) - difficulty.pieces) * 3.0;
        for (const auto& [name, count] : copies) {
            score += std::max(0, count - 2) * 2.0;
        }
        score += static_cast<double>(plan.pieces.size() - shapes.size()) * 0.5;
        score += small * 0.5;
        candidates.push_back({std::move(plan), score});
    }
    if (candidates.empty()) {
        throw std::runtime_error("could not design level " + std::to_string(level));
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score < b.score; });

    // Of the best few, take the one with the fewest ways to solve it that cannot be solved
    // without turning a piece.
    std::optional<Candidate> best;
    double bestValue = 1e18;
    for (std::size_t i = 0; i < candidates.size() && i < 6; ++i) {
        Candidate& candidate = candidates[i];
        std::vector<PieceShape> pieces;
        for (const PlannedPiece& piece : candidate.plan.pieces) {
            const AnimalDesign& entry =
                *std::find_if(animals_.begin(), animals_.end(),
                              [&](const AnimalDesign& a) { return a.name == piece.animal; });
            pieces.push_back(AnimalBody::Of(entry).Shape());
        }
        const Board board = candidate.plan.FreeBoard();
        // A board that can be filled with the pieces as they come is passed over, so its solutions
        // stay uncounted at 0.
        if (PuzzleSolver(board, pieces, {.allowTurns = false}).Solve()) {
            continue;
        }
        candidate.plan.solutions = PuzzleSolver(board, pieces).CountSolutions(kSolutionLimit);
        if (candidate.plan.solutions == 0) {
            continue;
        }
        // Each solution more costs less than the one before. A score of 3 with one solution stays
        // 3 and beats 0.5 with twenty, which becomes 0.5 + 1.5 * ln(20) = 4.99.
        const double value =
            candidate.score + std::log(static_cast<double>(candidate.plan.solutions)) * 1.5;
        if (value < bestValue) {
            bestValue = value;
            best = candidate;
        }
    }
    // None of the tried boards qualified, so the best score wins even if no turning is needed. The
    // copy made for best leaves the candidates intact.
    if (!best) {
        best = candidates.front();
    }
    LevelPlan plan = std::move(best->plan);
    // The fallback may have been skipped before its solutions were counted, so they are counted
    // now.
    if (plan.solutions == 0) {
        std::vector<PieceShape> pieces;
        for (const PlannedPiece& piece : plan.pieces) {
            pieces.push_back(AnimalBody::Of(*std::find_if(animals_.begin(), animals_.end(),
                                                          [&](const AnimalDesign& a) {
                                                              return a.name == piece.animal;
                                                          }))
                                 .Shape());
        }
        plan.solutions = PuzzleSolver(plan.FreeBoard(), pieces).CountSolutions(kSolutionLimit);
    }

    // Tray order: the animal of the title first, then the others in a shuffled order.
    std::vector<std::size_t> order(plan.pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    rng.Shuffle(order);
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return plan.pieces[i].animal == note.featured; });
    // Merges equal animals into one entry at their first place: Puppy, Kitty, Puppy becomes Puppy
    // 2, Kitty 1. The list of pieces keeps its own order.
    for (const std::size_t i : order) {
        const std::string& animal = plan.pieces[i].animal;
        auto entry = std::find_if(plan.animals.begin(), plan.animals.end(),
                                  [&](const auto& e) { return e.first == animal; });
        if (entry == plan.animals.end()) {
            plan.animals.push_back({animal, 1});
        } else {
            ++entry->second;
        }
    }
    return plan;
}

}  // namespace levelgen
