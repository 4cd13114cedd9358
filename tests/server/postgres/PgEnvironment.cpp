// The one throw-away PostgreSQL cluster of this test program, made before the first test and
// removed after the last. Without it the tests would quietly run on SQLite, so a cluster that
// does not start ends the program.
#include "tests/server/PgCluster.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace {

class PgEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            _cluster = std::make_unique<KestroCatServerTest::PgCluster>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "no PostgreSQL cluster for the tests: %s\n", e.what());
            std::exit(1);
        }
        KestroCatServerTest::SetSharedCluster(_cluster.get());
    }
    void TearDown() override {
        KestroCatServerTest::SetSharedCluster(nullptr);
        _cluster.reset();
    }

private:
    std::unique_ptr<KestroCatServerTest::PgCluster> _cluster;
};

[[maybe_unused]] const auto* const Registered = ::testing::AddGlobalTestEnvironment(new PgEnvironment);

} // namespace
