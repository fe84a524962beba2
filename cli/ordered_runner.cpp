// Worker threads for vemo-format -j: a shared next index, one engine per
// thread, results parked by index until the calling thread prints them.
#include "cli/ordered_runner.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vemo::cli {

void run_in_order(std::size_t count, unsigned threads, const Job& job, const Deliver& deliver) {
  if (runs_on_calling_thread(count, threads)) {
    const auto engine = std::make_unique<Engine>();
    for (std::size_t index = 0; index < count; ++index) {
      JobOutcome outcome = job(index, *engine);
      deliver(index, outcome);
    }
    return;
  }

  // Each parked result holds a temporary file; the window keeps their number
  // small however many files the command names.
  const std::size_t window = std::size_t{threads} * 4;
  std::vector<std::optional<JobOutcome>> parked(count);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;
  std::size_t delivered = 0;

  const auto work = [&] {
    const auto engine = std::make_unique<Engine>();
    for (;;) {
      std::size_t index;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return next >= count || next < delivered + window; });
        if (next >= count) return;
        index = next++;
      }
      JobOutcome outcome = job(index, *engine);
      {
        std::lock_guard lock(mutex);
        parked[index] = std::move(outcome);
      }
      changed.notify_all();
    }
  };
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads && t < count; ++t) workers.emplace_back(work);

  for (std::size_t index = 0; index < count; ++index) {
    JobOutcome outcome;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return parked[index].has_value(); });
      outcome = std::move(*parked[index]);
      parked[index].reset();
    }
    deliver(index, outcome);
    {
      std::lock_guard lock(mutex);
      ++delivered;
    }
    changed.notify_all();
  }
}

}  // namespace vemo::cli
