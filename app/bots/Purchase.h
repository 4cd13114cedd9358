#pragma once

#include "app/bots/Stats.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Client;
}

namespace KestroCatBots {

struct Options;

// A real-money purchase as the desktop client makes it: the sandbox payment service creates the
// order ("/sandbox/pay/v1/order" with the placement and the account's casId, what the sandbox
// store sheet's "Buy" does), then the game server verifies and credits it ("saveOrder", signed).
// A verification without an answer, or answered with an error that is not a refusal (5000), is
// tried again with a new request time and sign until the credit or a refusal (100014, 1000)
// comes back, as the client keeps an unverified order and verifies it again: a refusal that says
// the order was credited already then means an earlier attempt credited it.
struct PurchaseRequest {
    std::string unionId;
    std::string casId;
    std::string placementId;
};

// Makes purchases on threads of its own, so that the bots' io threads never wait on REST calls.
// Every step goes into the journal (Journal.h): "paid" (the payment service made the order),
// "payFailed" (it did not, or did not answer), "unverified" (a verification got no answer, or a
// server error with its "code", and is tried again), "credited" (the server credited the order: its answer)
// and "verifyRefused" (the server refused the verification: its code and message).
class Buyer {
public:
    // Told that a purchase ended, credited or not (the journal says which). Runs on a buyer
    // thread, or in Buy() itself after Drain().
    using Done = std::function<void()>;

    // `options.http` must already be checked to be a loopback address:port. Starts `threads`
    // threads.
    Buyer(const Options& options, Totals& totals, int threads);
    ~Buyer(); // Drain() now if it was not called, then joins the threads
    Buyer(const Buyer&) = delete;
    Buyer& operator=(const Buyer&) = delete;

    // Queues a purchase; `done` runs once it ended. Any thread; after Drain() the purchase is
    // dropped and `done` runs at once.
    void Buy(PurchaseRequest request, Done done);

    // Takes no more purchases, drops those whose order is not made yet, keeps trying the
    // verifications still unanswered until `deadline`, and returns when the threads are done.
    void Drain(std::chrono::steady_clock::time_point deadline);

    // Latencies of the two REST steps; call after Drain().
    SampleMap Stats() const;

    std::atomic<int64_t> paid{0};           // orders the payment service made
    std::atomic<int64_t> payFailures{0};    // orders it did not make or did not answer for
    std::atomic<int64_t> credited{0};       // verifications answered with the credit
    std::atomic<int64_t> refused{0};        // verifications refused
    std::atomic<int64_t> retried{0};        // verifications tried again after no answer
    std::atomic<int64_t> leftUnverified{0}; // verifications still unanswered at the deadline

private:
    struct Job {
        PurchaseRequest request;
        Done done;
        std::string orderNum; // empty until the payment service made the order
        int64_t lastRequestTime = 0;
        int failures = 0;
        std::chrono::steady_clock::time_point due;
    };

    void Work(size_t index);
    // One step of `job` (the order, then one attempt at verifying it); true when it is finished.
    bool Step(httplib::Client& client, SampleMap& samples, Job& job);

    const Options& _options;
    Totals& _totals;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Job> _jobs;
    bool _draining = false;
    std::chrono::steady_clock::time_point _deadline;
    std::vector<SampleMap> _samples; // one per thread, written only by it
    std::vector<std::thread> _threads;
};

} // namespace KestroCatBots
