#include "framework/ServiceRoot.h"

#include "tests/support/LogCapture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::ServiceRoot;
using KorvFramework::Singleton;

namespace {

std::vector<std::string> g_events;

template <int N>
struct Service : Singleton<Service<N>> {
    Service() { g_events.push_back("build " + std::to_string(N)); }
    ~Service() { g_events.push_back("destroy " + std::to_string(N)); }
    int value = 0;
};

// Reaches a service added after it while it is destroyed: an order fault.
struct ReachesLaterService : Singleton<ReachesLaterService> {
    ~ReachesLaterService() { Service<9>::Instance().value = 1; }
};

class ServiceRootTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(ServiceRootTest, BuildsInOrderAndTearsDownInReverseWithTheUndoSteps) {
    {
        ServiceRoot root;
        root.Add<Service<1>>();
        root.AtTearDown([] { g_events.push_back("undo after 1"); });
        root.Add<Service<2>>();
        root.Add<Service<3>>();
        EXPECT_EQ(&Service<2>::Instance(), &Singleton<Service<2>>::Instance());
        EXPECT_FALSE(ServiceRoot::IsTearingDown());
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"build 1", "build 2", "build 3", "destroy 3", "destroy 2",
                                                  "undo after 1", "destroy 1"}));
    EXPECT_FALSE(ServiceRoot::IsTearingDown());
}

TEST_F(ServiceRootTest, AdoptsAnObjectMadeBeforeItAndAFreshOneFollowsTheTeardown) {
    Service<4>& early = Service<4>::Instance();
    early.value = 7;
    ServiceRoot root;
    EXPECT_EQ(&root.Add<Service<4>>(), &early);
    EXPECT_EQ(Service<4>::Instance().value, 7);
    root.TearDown();
    root.TearDown();
    EXPECT_EQ(g_events, (std::vector<std::string>{"build 4", "destroy 4"}));

    // Without a root, first use makes one, as before roots existed; the next root adopts it.
    EXPECT_EQ(Service<4>::Instance().value, 0);
    ServiceRoot next;
    next.Add<Service<4>>().value = 5;
    EXPECT_EQ(Service<4>::Instance().value, 5);
}

TEST_F(ServiceRootTest, AFailingUndoStepIsLoggedAndTheRestStillRun) {
    TestSupport::LogCapture log;
    {
        ServiceRoot root;
        root.Add<Service<5>>();
        root.AtTearDown([] { throw std::runtime_error("the seam was already gone"); });
        root.Add<Service<6>>();
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"build 5", "build 6", "destroy 6", "destroy 5"}));
    EXPECT_TRUE(log.Contains("tearing a service down failed: the seam was already gone"));
}

TEST_F(ServiceRootTest, ReachingAServiceAlreadyTornDownIsAnOrderFault) {
    const auto tearDownOutOfOrder = [] {
        ServiceRoot root;
        root.Add<ReachesLaterService>();
        root.Add<Service<9>>();
    };
#if KESTROCAT_VERIFY
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(tearDownOutOfOrder(), "Service<9>.* was made again after its owner destroyed it");
#else
    // Release builds go on with the new object and say so.
    TestSupport::LogCapture log;
    tearDownOutOfOrder();
    EXPECT_TRUE(log.Contains("was made again after its owner destroyed it"));
#endif
}

} // namespace
