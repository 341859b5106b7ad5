/*
 * Produces repeatable random numbers from one 64-bit state that each draw advances, so results
 * depend on the order and number of calls.
 */
#include "tools/levelgen/src/Rng.h"

namespace levelgen {

Rng Rng::Derived(std::uint64_t seed, std::string_view purpose, std::uint64_t index) {
    std::uint64_t hash = 14695981039346656037ULL;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the stream between platforms.
    for (const char c : purpose) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    Rng mixer(seed ^ hash ^ (index * 0x9E3779B97F4A7C15ULL));
    mixer.Next();
    return Rng(mixer.Next());
}

std::uint64_t Rng::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Rng::Between(int low, int high) {
    if (high <= low) {
        return low;
    }
    // With a span of 6 the top 4 of the 2^64 values are redrawn.
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t value = Next();
    while (value >= limit) {
        value = Next();
    }
    return low + static_cast<int>(value % span);
}

double Rng::Unit() {
    // A double holds 53 bits exactly, so the result cannot round up to 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace levelgen
