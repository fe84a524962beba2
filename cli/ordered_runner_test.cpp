// Tests of the ordered runner: every job runs once, on engines of its own
// thread, and results come back in input order even when later jobs end first.
#include "cli/ordered_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace vemo::cli {
namespace {

TEST(OrderedRunnerTest, DeliversInInputOrderWhateverOrderJobsEnd) {
  for (const unsigned threads : {1u, 4u}) {
    constexpr std::size_t kCount = 40;
    std::mutex mutex;
    std::set<const Engine*> engines;
    std::vector<std::size_t> delivered;
    run_in_order(
        kCount, threads,
        [&](std::size_t index, Engine& engine) {
          // Early jobs take longest, so later ones finish first.
          std::this_thread::sleep_for(std::chrono::milliseconds(index < 4 ? 30 : 0));
          {
            std::lock_guard lock(mutex);
            engines.insert(&engine);
          }
          // The errno field carries the index, to see whose outcome arrives.
          return outcome_of(FormatResult::kOk, static_cast<int>(index));
        },
        [&](std::size_t index, JobOutcome& outcome) {
          EXPECT_EQ(outcome.error_number, static_cast<int>(index));
          delivered.push_back(index);
        });
    std::vector<std::size_t> expected(kCount);
    for (std::size_t i = 0; i < kCount; ++i) expected[i] = i;
    EXPECT_EQ(delivered, expected) << threads << " threads";
    EXPECT_EQ(engines.size(), threads) << "one engine per thread";
  }
}

TEST(OrderedRunnerTest, BoundsTheResultsWaitingForDelivery) {
  constexpr unsigned kThreads = 2;
  std::mutex mutex;
  std::size_t started = 0;
  std::size_t most_ahead = 0;
  std::size_t delivered = 0;
  run_in_order(
      100, kThreads,
      [&](std::size_t, Engine&) {
        std::lock_guard lock(mutex);
        ++started;
        most_ahead = std::max(most_ahead, started - delivered);
        return JobOutcome{};
      },
      [&](std::size_t index, JobOutcome&) {
        // The first delivery waits, so the workers run ahead as far as allowed.
        if (index == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(mutex);
        ++delivered;
      });
  EXPECT_EQ(delivered, 100u);
  EXPECT_LE(most_ahead, kThreads * 4);
  EXPECT_GE(most_ahead, kThreads * 2);
}

}  // namespace
}  // namespace vemo::cli
