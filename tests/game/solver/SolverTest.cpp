/*
 * Checks the puzzle solver on boards small enough to count by hand, along with the turning rule
 * and the piece shapes it builds on. Boards and pieces are drawn as rows of text and converted to
 * cells whose y grows upwards, so expected coordinates can be read off the drawing. Counting,
 * solving and validating are checked against each other: a solution must exist exactly when the
 * count is above zero, and the validator must accept it. The tests lean on cell lists coming back
 * sorted by x and then y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/solver/PuzzleSolver.h"

namespace game {
namespace {

// A board from rows of '#' (free) and '.' (no free block), top row first; y grows upwards.
Board BoardOf(const std::vector<std::string>& rows) {
    std::vector<GridCell> cells;
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            if (rows[r][x] == '#') {
                // Flips the row, since text runs downwards: with two rows, the first gets y 1 and
                // the second y 0.
                cells.push_back({x, height - 1 - r});
            }
        }
    }
    return Board(cells);
}

// A piece from rows of '#', with 'P' marking the pivot cell.
PieceShape PieceOf(const std::vector<std::string>& rows) {
    std::vector<GridCell> cells;
    GridCell pivot;
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            // The pivot is a cell of the piece as well as its turning point, so it is added like
            // any other. Each drawing needs one 'P' for the pivot to be set.
            if (rows[r][x] == '#' || rows[r][x] == 'P') {
                cells.push_back({x, height - 1 - r});
            }
            if (rows[r][x] == 'P') {
                pivot = {x, height - 1 - r};
            }
        }
    }
    return PieceShape::FromCells(cells, pivot);
}

const PieceShape kDomino = PieceOf({"P#"});
const PieceShape kBar3 = PieceOf({"P##"});
// Pivot at (0, 1) with the other two cells at (0, 0) and (1, 0), before they are made relative to
// the pivot.
const PieceShape kCorner = PieceOf({"P.", "##"});

// One turn maps (x, y) to (y, -x). Four turns change nothing, and a negative count wraps round, so
// -1 equals 3.
TEST(TurnClockwise, FollowsTheDocumentedConvention) {
    EXPECT_EQ(TurnClockwise({1, 0}, 1), (GridCell{0, -1}));
    EXPECT_EQ(TurnClockwise({0, 1}, 1), (GridCell{1, 0}));
    EXPECT_EQ(TurnClockwise({2, 3}, 4), (GridCell{2, 3}));
    EXPECT_EQ(TurnClockwise({2, 3}, -1), TurnClockwise({2, 3}, 3));
}

TEST(PieceShape, KeepsCellsRelativeToThePivot) {
    const PieceShape corner = PieceOf({"#.", "P#"});
    EXPECT_EQ(corner.Cells(), (std::vector<GridCell>{{0, 0}, {0, 1}, {1, 0}}));
    // Turned once, the offsets (0, 1) and (1, 0) become (1, 0) and (0, -1). Added to (5, 5) they
    // give (6, 5) and (5, 4), and sorting puts (5, 4) first.
    EXPECT_EQ(corner.CellsAt({{5, 5}, 1}), (std::vector<GridCell>{{5, 4}, {5, 5}, {6, 5}}));
}

// Refused in turn: no cells, the same cell twice, and a pivot that is not one of the cells.
TEST(PieceShape, RejectsBadCells) {
    EXPECT_THROW(PieceShape::FromCells({}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(PieceShape::FromCells({{0, 0}, {0, 0}}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(PieceShape::FromCells({{0, 0}, {1, 0}}, {2, 0}), std::invalid_argument);
}

struct CountCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> board;
    std::vector<PieceShape> pieces;
    std::size_t solutions;
};

class SolutionCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SolutionCount, MatchesTheKnownNumberOfCoverings) {
    const CountCase& c = GetParam();
    const PuzzleSolver solver(BoardOf(c.board), c.pieces);
    // The limit is far above the largest expected count, 11, so it can't cut the result short.
    EXPECT_EQ(solver.CountSolutions(10000), c.solutions);
    const auto solution = solver.Solve();
    ASSERT_EQ(solution.has_value(), c.solutions > 0);
    if (solution) {
        EXPECT_TRUE(solver.IsSolution(*solution));
    }
}

// Coverings are counted, not ways to place pieces: swapping two equal dominoes, or turning one by
// half, adds nothing, so the two-by-two board gives 2. The cut board has 14 cells for 7 dominoes,
// so its area fits and only the search can rule it out. With no pieces, placing nothing counts as
// one solution.
INSTANTIATE_TEST_SUITE_P(
    Boards, SolutionCount,
    ::testing::Values(
        CountCase{"SquareOfTwoDominoes", {"##", "##"}, {kDomino, kDomino}, 2},
        CountCase{"TwoByThreeDominoes", {"###", "###"}, {kDomino, kDomino, kDomino}, 3},
        CountCase{"TwoByFourDominoes", {"####", "####"}, {kDomino, kDomino, kDomino, kDomino}, 5},
        CountCase{"ThreeByFourDominoes",
                  {"####", "####", "####"},
                  std::vector<PieceShape>(6, kDomino),
                  11},
        CountCase{"TwoByThreeCorners", {"###", "###"}, {kCorner, kCorner}, 2},
        // Opposite corners cut away: every domino covers one light and one dark square, and
        // the board has two more of one colour.
        CountCase{"MutilatedBoard",
                  {".###", "####", "####", "###."},
                  std::vector<PieceShape>(7, kDomino),
                  0},
        CountCase{"TooFewCells", {"##"}, {kBar3}, 0},
        CountCase{"SpareCellsMayStayFree", {"###"}, {kDomino}, 2},
        CountCase{"NoPieces", {"##"}, {}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// This board has 11 coverings, so 4 comes from the limit. A limit of zero gives zero even though
// solutions exist.
TEST(PuzzleSolver, CountStopsAtTheLimit) {
    const PuzzleSolver solver(BoardOf({"####", "####", "####"}),
                              std::vector<PieceShape>(6, kDomino));
    EXPECT_EQ(solver.CountSolutions(4), 4u);
    EXPECT_EQ(solver.CountSolutions(0), 0u);
}

TEST(PuzzleSolver, TurnsAPieceWhenTheBoardNeedsIt) {
    const Board column = BoardOf({"#", "#", "#"});
    EXPECT_FALSE(PuzzleSolver(column, {kBar3}, {.allowTurns = false}).Solve());
    const PuzzleSolver solver(column, {kBar3});
    const auto solution = solver.Solve();
    ASSERT_TRUE(solution);
    const Placement placed = (*solution)[0];
    // Either turn stands the bar upright: one turn puts the pivot at the top, three put it at the
    // bottom, and both cover the same cells.
    EXPECT_TRUE(placed.turns == 1 || placed.turns == 3);
    EXPECT_EQ(kBar3.CellsAt(placed), (std::vector<GridCell>{{0, 0}, {0, 1}, {0, 2}}));
}

// Placement i belongs to piece i and is relative to that piece's own pivot. If equal shapes were
// merged and one pivot used for both, the cells worked out below would be wrong.
TEST(PuzzleSolver, ReportsPlacementsInPieceOrderWithTheirOwnPivots) {
    // The same shape twice, with different pivot cells.
    const PieceShape leftPivot = PieceOf({"P#"});
    const PieceShape rightPivot = PieceOf({"#P"});
    const Board board = BoardOf({"##", "##"});
    const PuzzleSolver solver(board, {leftPivot, rightPivot});
    const auto solution = solver.Solve();
    ASSERT_TRUE(solution);
    EXPECT_TRUE(solver.IsSolution(*solution));
    std::set<GridCell> covered;
    for (std::size_t i = 0; i < solution->size(); ++i) {
        for (const GridCell c : solver.Pieces()[i].CellsAt((*solution)[i])) {
            covered.insert(c);
        }
    }
    // Two dominoes give four distinct cells only if they don't overlap.
    EXPECT_EQ(covered.size(), 4u);
}

TEST(PuzzleSolver, ObstaclesTakeCellsAway) {
    // Two rows of three with the bottom middle block under an obstacle.
    const Board board = BoardOf({"###", "#.#"});
    // The bar fits only in the top row, which leaves (0, 0) and (2, 0) apart with no room for the
    // domino.
    EXPECT_FALSE(PuzzleSolver(board, {kBar3, kDomino}).Solve());
    const PuzzleSolver solver(board, {kCorner, kDomino});
    const auto solution = solver.Solve();
    ASSERT_TRUE(solution);
    for (std::size_t i = 0; i < solution->size(); ++i) {
        for (const GridCell c : solver.Pieces()[i].CellsAt((*solution)[i])) {
            EXPECT_NE(c, (GridCell{1, 0}));
        }
    }
    // The corner takes the left or the right end and the domino stands upright at the other, which
    // gives two coverings.
    EXPECT_EQ(solver.CountSolutions(100), 2u);
}

TEST(PuzzleSolver, IsSolutionRejectsBrokenPlacements) {
    const PuzzleSolver solver(BoardOf({"##", "##"}), {kDomino, kDomino});
    EXPECT_TRUE(solver.IsSolution({{{0, 0}, 0}, {{0, 1}, 0}}));
    EXPECT_FALSE(solver.IsSolution({{{0, 0}, 0}, {{0, 0}, 0}}));  // overlap
    EXPECT_FALSE(solver.IsSolution({{{1, 0}, 0}, {{0, 1}, 0}}));  // off the board
    EXPECT_FALSE(solver.IsSolution({{{0, 0}, 0}}));               // a piece missing
    // Only 0 to 3 are accepted in a placement, although TurnClockwise itself takes 4 and negative
    // counts.
    EXPECT_FALSE(solver.IsSolution({{{0, 0}, 4}, {{0, 1}, 0}}));  // not a turn count
    EXPECT_TRUE(solver.IsSolution({{{0, 1}, 1}, {{1, 1}, 1}}));   // both stood upright
}

}  // namespace
}  // namespace game
