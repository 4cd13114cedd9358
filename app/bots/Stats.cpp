/*
 * Pools latency samples that separate owners collected and turns them into a table of quantiles:
 * merging only appends, printing sorts each kind in place, and the quantile lookup relies on that
 * order.
 */
#include "app/bots/Stats.h"

#include <algorithm>

namespace KestroCatBots {

double Percentile(const std::vector<int64_t>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    // Of 4 samples, p = 0.5 picks index 2, the third; the cap keeps p = 1 from reading past the
    // end.
    const size_t index =
        std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return static_cast<double>(sorted[index]) / 1000.0;
}

void Merge(SampleMap& into, const SampleMap& from) {
    for (const auto& [kind, samples] : from) {
        auto& target = into[kind];
        target.micros.insert(target.micros.end(), samples.micros.begin(), samples.micros.end());
        target.refused += samples.refused;
    }
}

void PrintTable(std::FILE* out, SampleMap& samples) {
    std::fprintf(out, "%-26s %10s %10s %10s %10s %8s\n", "command", "count", "p50 ms", "p99 ms", "max ms",
                 "refused");
    for (auto& [kind, entry] : samples) {
        std::sort(entry.micros.begin(), entry.micros.end());
        std::fprintf(out, "%-26s %10zu %10.2f %10.2f %10.2f %8lld\n", kind.c_str(), entry.micros.size(),
                     Percentile(entry.micros, 0.50), Percentile(entry.micros, 0.99),
                     entry.micros.empty() ? 0.0 : static_cast<double>(entry.micros.back()) / 1000.0,
                     static_cast<long long>(entry.refused));
    }
}

void Totals::Connected() {
    const int now = ++connected;
    int peak = peakConnected.load();
    // A failed exchange reloads `peak`, so the loop ends once this count is stored or another
    // thread has stored one as high.
    while (now > peak && !peakConnected.compare_exchange_weak(peak, now)) {
    }
}

} // namespace KestroCatBots
