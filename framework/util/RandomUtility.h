#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace KorvFramework::Utility {

// Randomness for game logic (not for keys: those use the cryptographic source).
class RandomUtility {
public:
    RandomUtility() = delete;

    // A weighted random index over non-negative weights: r uniform in [0, total] (both ends
    // included), the first index whose running sum reaches r, else 0.
    static int Random(const std::vector<float>& probabilities);

    // Uniform in [0, 1], both ends included.
    static double NextUnit();
    // Uniform integer in [minInclusive, maxInclusive].
    static int64_t NextInt(int64_t minInclusive, int64_t maxInclusive);

    // The calling thread's generator, seeded from std::random_device.
    static std::mt19937_64& Generator();

    // Replaces NextUnit's source for every thread (values must lie in [0, 1]); nullptr
    // restores the generator. Also reseeds the calling thread's generator when given a seed.
    static void SetUnitSourceForTesting(std::function<double()> source);
    static void SeedForTesting(uint64_t seed);
};

} // namespace KorvFramework::Utility
