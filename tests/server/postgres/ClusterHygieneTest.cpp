// A test program killed while its PostgreSQL cluster runs leaves nothing running behind.
#include "tests/server/PgCluster.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KestroCatServerTest::ClusterHygieneTests {

namespace {

struct Orphan {
    std::filesystem::path dir;
    int serverPid = 0;
};

bool Alive(int pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}

// A child process (a test program of its own) makes a cluster, reports it and is SIGKILLed.
Orphan ClusterOfAKilledProgram(bool watchdog) {
    // Close-on-exec: the cluster's programs and its watchdog must not hold the report open.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        try {
            PgCluster cluster(watchdog);
            const std::string line =
                cluster.Directory().string() + "\n" + std::to_string(cluster.ServerPid()) + "\n";
            [[maybe_unused]] const auto written = ::write(report[1], line.data(), line.size());
            ::close(report[1]);
            ::pause(); // until killed, with the cluster running
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(report[1]);
    // Two lines, or the end when the child fails.
    std::string text;
    char buffer[512];
    ssize_t read = 0;
    while (std::count(text.begin(), text.end(), '\n') < 2 &&
           (read = ::read(report[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(read));
    }
    ::close(report[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Orphan orphan;
    const auto newline = text.find('\n');
    if (newline == std::string::npos) {
        throw std::runtime_error("the child made no cluster");
    }
    orphan.dir = text.substr(0, newline);
    orphan.serverPid = std::stoi(text.substr(newline + 1));
    return orphan;
}

// Waits (short polls, 30 s at most) until the cluster's server has exited and its folder is gone.
bool GoneSoon(const Orphan& orphan) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!Alive(orphan.serverPid) && !std::filesystem::exists(orphan.dir)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(ClusterHygiene, TheClusterOfAKilledProgramIsStoppedAndRemoved) {
    const Orphan orphan = ClusterOfAKilledProgram(true);
    ASSERT_GT(orphan.serverPid, 0);
    EXPECT_TRUE(GoneSoon(orphan)) << orphan.dir << " (server " << orphan.serverPid << ")";
}

TEST(ClusterHygiene, AClusterLeftBehindIsSweptByTheNextProgram) {
    const Orphan orphan = ClusterOfAKilledProgram(false);
    ASSERT_TRUE(Alive(orphan.serverPid)) << "without its watchdog the cluster outlives its program";
    ASSERT_TRUE(std::filesystem::exists(orphan.dir));
    EXPECT_GE(PgCluster::SweepStale(), 1);
    EXPECT_TRUE(GoneSoon(orphan)) << orphan.dir << " (server " << orphan.serverPid << ")";
    // This program's own cluster is running and is left alone.
    EXPECT_EQ(SharedCluster()->Psql("postgres", "SELECT 1"), "1\n");
}

} // namespace

} // namespace KestroCatServerTest::ClusterHygieneTests
