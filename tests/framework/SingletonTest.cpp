#include "framework/Singleton.h"

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Singleton;

namespace {

struct CountingService {
    static inline std::atomic<int> constructed{0};
    CountingService() {
        constructed.fetch_add(1);
        // Widen the window in which a second thread could slip past the unlocked test.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        value = 42;
    }
    int value = 0;
};

struct FailsOnceService {
    static inline std::atomic<int> attempts{0};
    FailsOnceService() {
        if (attempts.fetch_add(1) == 0) {
            throw std::runtime_error("first construction fails");
        }
    }
};

class DerivedManager : public Singleton<DerivedManager> {
public:
    int calls = 0;
};

} // namespace

TEST(Singleton, ConcurrentFirstAccessConstructsOnceAndSharesTheObject) {
    constexpr int threadCount = 16;
    std::barrier start(threadCount);
    std::vector<CountingService*> seen(threadCount, nullptr);
    std::vector<int> values(threadCount, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            CountingService& service = Singleton<CountingService>::Instance();
            seen[i] = &service;
            values[i] = service.value;
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(CountingService::constructed.load(), 1);
    for (int i = 0; i < threadCount; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(values[i], 42) << "thread " << i << " saw a partly built object";
    }
}

TEST(Singleton, ConstructorFailurePropagatesAndTheNextAccessRetries) {
    EXPECT_THROW(Singleton<FailsOnceService>::Instance(), std::runtime_error);
    FailsOnceService* first = &Singleton<FailsOnceService>::Instance();
    EXPECT_EQ(FailsOnceService::attempts.load(), 2);
    EXPECT_EQ(&Singleton<FailsOnceService>::Instance(), first);
    EXPECT_EQ(FailsOnceService::attempts.load(), 2);
}

TEST(Singleton, DerivedAndHolderFormsReachTheSameObject) {
    DerivedManager::Instance().calls = 3;
    EXPECT_EQ(&DerivedManager::Instance(), &Singleton<DerivedManager>::Instance());
    EXPECT_EQ(Singleton<DerivedManager>::Instance().calls, 3);
}
