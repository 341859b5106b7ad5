#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

// A small deterministic random source (SplitMix64) with its own range mapping, so the same seed
// gives the same content with every standard library.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // A stream of its own for one purpose ("level", 12), independent of every other stream.
    static Rng Derived(std::uint64_t seed, std::string_view purpose, std::uint64_t index = 0);

    std::uint64_t Next();
    // Uniform in [low, high]; low when high < low.
    int Between(int low, int high);
    // Uniform in [0, 1).
    double Unit();
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    bool Chance(double probability) { return Unit() < probability; }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(Between(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

  private:
    std::uint64_t state_;
};

}  // namespace levelgen
