/*
 * Supplies one random generator per thread and builds unit doubles, ranged integers and weighted
 * picks on it. A weighted pick scales NextUnit, so a replaced unit source steers it in every
 * thread, whereas NextInt draws from the generator directly and follows only its seed. The shared
 * source is reached under a mutex; the generators need none, as each belongs to one thread.
 */
#include "framework/util/RandomUtility.h"

#include <memory>
#include <mutex>
#include <stdexcept>

namespace KorvFramework::Utility {

namespace {

std::mutex& RandomSourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const std::function<double()>>& UnitSource() {
    static std::shared_ptr<const std::function<double()>> source;
    return source;
}

} // namespace

std::mt19937_64& RandomUtility::Generator() {
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    return generator;
}

void RandomUtility::SeedForTesting(uint64_t seed) {
    Generator().seed(seed);
}

void RandomUtility::SetUnitSourceForTesting(std::function<double()> source) {
    auto next = source ? std::make_shared<const std::function<double()>>(std::move(source)) : nullptr;
    std::lock_guard lock(RandomSourceMutex());
    UnitSource() = std::move(next);
}

double RandomUtility::NextUnit() {
    std::shared_ptr<const std::function<double()>> source;
    {
        std::lock_guard lock(RandomSourceMutex());
        // Copying the pointer under the lock keeps the source alive if another thread replaces it
        // during the call below. That call runs unlocked, so a source used by several threads must
        // allow overlapping calls.
        source = UnitSource();
    }
    if (source) {
        return (*source)();
    }
    // 53 random bits over 2^53 - 1 steps reaches both 0 and 1 exactly.
    constexpr double Steps = static_cast<double>((uint64_t{1} << 53) - 1);
    // The shift keeps the top 53 of 64 bits, as many as a double holds exactly.
    return static_cast<double>(Generator()() >> 11) / Steps;
}

int64_t RandomUtility::NextInt(int64_t minInclusive, int64_t maxInclusive) {
    if (maxInclusive < minInclusive) {
        throw std::invalid_argument("NextInt: empty range");
    }
    return std::uniform_int_distribution<int64_t>(minInclusive, maxInclusive)(Generator());
}

int RandomUtility::Random(const std::vector<float>& probabilities) {
    double total = 0;
    for (const float weight : probabilities) {
        total += weight;
    }
    // Weights {1, 3} total 4: a unit of 0.25 gives r = 1 and index 0, while 0.5 gives r = 2 and
    // index 1.
    const double r = NextUnit() * total;
    double running = 0;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        // Adds the weights in the same order and type as the total, so the last sum equals it
        // exactly and rounding cannot leave r unreached.
        running += probabilities[i];
        if (running >= r) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace KorvFramework::Utility
