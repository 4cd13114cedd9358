#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace KestroCatBots {

// Latencies of one kind of call (a socket command or a REST path), in microseconds.
struct Samples {
    std::vector<int64_t> micros;
    int64_t refused = 0;
};
using SampleMap = std::map<std::string, Samples>;

// The p-th quantile (0..1) of ascending microseconds, in milliseconds; 0 for none.
double Percentile(const std::vector<int64_t>& sorted, double p);

void Merge(SampleMap& into, const SampleMap& from);

// One row per kind: count, p50, p99, max (milliseconds) and refusals. Sorts the samples.
void PrintTable(std::FILE* out, SampleMap& samples);

class Journal;

// Counters the bots share across threads.
struct Totals {
    Journal* journal = nullptr; // when --journal asked for one
    std::atomic<int64_t> answers{0};
    std::atomic<int64_t> measuredAnswers{0}; // answers while every bot was up
    std::atomic<int64_t> refusals{0};
    std::atomic<int64_t> errors{0};
    std::atomic<int64_t> loginErrors{0};
    std::atomic<int64_t> reconnections{0};
    std::atomic<int> connected{0};
    std::atomic<int> peakConnected{0};
    std::atomic<int> greeted{0}; // bots whose first handshake was answered (once each)
    std::atomic<int> gaveUp{0};  // bots that stopped for good before the end
    // Coming up (not every bot greeted yet), up (the figures that count), draining (after the
    // end: answers still in flight are neither counted nor timed).
    enum class Phase { Ramp, Steady, Drain };
    std::atomic<Phase> phase{Phase::Ramp};
    std::atomic<bool> stopping{false};

    void Connected();
};

} // namespace KestroCatBots
