// levelgen: makes and checks the game's generated content.
//
//   levelgen generate --out DIR [--seed N] [--levels A-B]
//   levelgen verify --root DIR [--levels A-B]
//   levelgen contact-sheet --root DIR --out FILE.png [--level N]   (N: that level alone, solved)
//   levelgen solve --root DIR --level N

#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/levelgen/src/ContactSheet.h"
#include "tools/levelgen/src/ContentGenerator.h"
#include "tools/levelgen/src/ContentVerifier.h"
#include "tools/levelgen/src/Polyomino.h"
#include "tools/levelgen/src/ShippedLevel.h"
#include "tools/levelgen/src/SolverNames.h"
#include "tools/raster/PngFile.h"

namespace {

using namespace levelgen;

// Goes to stderr after a UsageError only; failures while a command runs print just their message.
constexpr const char* kUsage =
    "usage:\n"
    "  levelgen generate --out DIR [--seed N] [--levels A-B]\n"
    "  levelgen verify --root DIR [--levels A-B]\n"
    "  levelgen contact-sheet --root DIR --out FILE.png [--level N]\n"
    "  levelgen solve --root DIR --level N\n";

// Marks a mistake on the command line, as opposed to a failure of the work itself. main tells the
// two apart by this type and answers with exit code 2 instead of 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the command in pairs and stores them without the leading dashes, so
// "--seed 7" becomes {"seed", "7"}. Values stay text; each command converts its own.
std::map<std::string, std::string> Options(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; i += 2) {
        const std::string key = argv[i];
        // rfind from position 0 matches only a prefix. The second test catches a last option
        // without a value: with argc 5, "--seed" at index 4 would need an argument at index 5.
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) {
            throw UsageError("expected --option value, got '" + key + "'");
        }
        // An option given twice keeps its last value.
        options[key.substr(2)] = argv[i + 1];
    }
    return options;
}

std::string Required(const std::map<std::string, std::string>& options, const std::string& key) {
    const auto found = options.find(key);
    if (found == options.end()) {
        throw UsageError("--" + key + " is required");
    }
    return found->second;
}

// from_chars stops at the first character it can't use, so the end pointer is compared as well:
// "12x" parses as 12 but is refused. Empty text, a minus sign and a number too large for 64 bits
// are refused too.
std::uint64_t Seed(const std::string& text) {
    std::uint64_t seed = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || rest != text.data() + text.size()) {
        throw UsageError("--seed '" + text + "' is not a whole number");
    }
    return seed;
}

int Generate(const std::map<std::string, std::string>& options) {
    GenerateOptions generate;
    generate.out = Required(options, "out");
    // Without an option, the default held by GenerateOptions stays in place.
    if (options.count("seed") != 0) {
        generate.seed = Seed(options.at("seed"));
    }
    if (options.count("levels") != 0) {
        generate.levels = LevelRange::Parse(options.at("levels"));
    }
    ContentGenerator::Generate(generate, &std::cout);
    // Names the seed actually used, which also covers a run that relied on the default.
    std::cout << "generated " << generate.out.string() << " with seed " << generate.seed << "\n";
    return 0;
}

int Verify(const std::map<std::string, std::string>& options) {
    // Stays empty when --levels is absent, which is how the verifier is told that no range was
    // asked for.
    std::optional<LevelRange> levels;
    if (options.count("levels") != 0) {
        levels = LevelRange::Parse(options.at("levels"));
    }
    const VerifyReport report = ContentVerifier::Verify(Required(options, "root"), levels);
    // Problems go to stderr and the summary to stdout, so the two can be redirected apart. The
    // exit code is 1 when the report isn't Ok, which lets a script stop on it.
    for (const std::string& problem : report.problems) {
        std::cerr << "error: " << problem << "\n";
    }
    std::cout << report.levelsChecked << " levels checked, " << report.problems.size()
              << " problems\n";
    return report.Ok() ? 0 : 1;
}

int LevelNumber(const std::string& text) {
    int number = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest != text.data() + text.size()) {
        throw UsageError("--level '" + text + "' is not a level number");
    }
    return number;
}

int Sheet(const std::map<std::string, std::string>& options) {
    // Both paths are fetched before any drawing, so a missing option fails at once.
    const std::string out = Required(options, "out");
    const std::filesystem::path root = Required(options, "root");
    if (options.count("level") != 0) {
        PngFile::Write(out, ContactSheet::SolvedLevel(root, LevelNumber(options.at("level"))));
    } else {
        PngFile::Write(out, ContactSheet::Make(root));
    }
    std::cout << "wrote " << out << "\n";
    return 0;
}

int Solve(const std::map<std::string, std::string>& options) {
    const std::filesystem::path root = Required(options, "root");
    const std::string levelText = Required(options, "level");
    int number = 0;
    // The level number is checked in full before the level is loaded, so a typing mistake gives
    // the usage text and not a loading error.
    const auto [rest, error] =
        std::from_chars(levelText.data(), levelText.data() + levelText.size(), number);
    if (error != std::errc() || rest != levelText.data() + levelText.size()) {
        throw UsageError("--level '" + levelText + "' is not a level number");
    }
    const ShippedLevel level = ShippedLevel::Load(root, number, ShippedLevel::LoadRecords(root));
    std::vector<PieceShape> shapes;
    // Shapes are copied in piece order. The solution is read back by the same index below, so
    // shapes, pieces and placements must stay aligned.
    for (const ShippedPiece& piece : level.pieces) {
        shapes.push_back(piece.shape);
    }
    const PuzzleSolver solver(level.board, shapes);
    const auto solution = solver.Solve();
    std::cout << "level " << number << " \"" << level.record.name
              << "\": " << level.board.FreeCount() << " free blocks, pieces " << level.record.animal
              << "\n";
    if (!solution) {
        std::cout << "no solution\n";
        return 1;
    }
    // The count is capped, so a printed 1000 can stand for more.
    std::cout << "solutions (up to 1000): " << solver.CountSolutions(1000) << "\n";
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const Placement& placed = (*solution)[i];
        const GridCell block = placed.pivot;
        // A placement holds only the pivot's grid cell, so the block's name is looked up by that
        // cell; it stays empty if no block lies there.
        std::string name;
        for (const ShippedElement& b : level.blocks) {
            if (b.cell == block) {
                name = b.element.name;
            }
        }
        std::cout << "  " << level.pieces[i].animal << i << ": pivot on " << name << " (grid "
                  << block.x << ", " << block.y << "), " << placed.turns
                  << " clockwise turn(s), shape "
                  << Polyomino::Picture(shapes[i].TurnedCells(placed.turns)) << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2) {
            throw UsageError("no command");
        }
        const std::string command = argv[1];
        // Options are parsed before the command is recognised, so a malformed option is reported
        // first even when the command is unknown.
        const auto options = Options(argc, argv);
        if (command == "generate") {
            return Generate(options);
        }
        if (command == "verify") {
            return Verify(options);
        }
        if (command == "contact-sheet") {
            return Sheet(options);
        }
        if (command == "solve") {
            return Solve(options);
        }
        throw UsageError("unknown command '" + command + "'");
    } catch (const UsageError& e) {
        // UsageError derives from std::runtime_error, so this handler has to come before the one
        // for std::exception, which would otherwise catch it and return 1 without the usage text.
        std::cerr << "levelgen: " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
}
