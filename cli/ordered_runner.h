// Runs the jobs of one vemo-format command on worker threads, each with an
// engine of its own, and hands the results back in input order.
#pragma once

#include <cstddef>
#include <functional>

#include "cli/file_job.h"
#include "engine/engine_state.h"

namespace vemo::cli {

using Job = std::function<JobOutcome(std::size_t index, Engine& engine)>;
using Deliver = std::function<void(std::size_t index, JobOutcome& outcome)>;

// Whether run_in_order works on the calling thread alone.
inline bool runs_on_calling_thread(std::size_t count, unsigned threads) {
  return threads <= 1 || count <= 1;
}

// Calls job for every index below count, on up to threads threads (on the
// calling thread alone when threads is 1), and deliver on the calling thread
// for index 0, 1, 2, ... as soon as that job is done. Only a bounded number of
// finished results wait for delivery at any time.
void run_in_order(std::size_t count, unsigned threads, const Job& job, const Deliver& deliver);

}  // namespace vemo::cli
