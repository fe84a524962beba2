// Ctrl-C, kill and a closed terminal during `vemo-format -i`: the temporaries
// of the files under way are removed before the signal ends the program.
#pragma once

#include <thread>

#include "engine/in_place_job.h"

namespace vemo::cli {

// From construction to destruction SIGINT, SIGTERM and SIGHUP are blocked in
// the constructing thread and every thread it starts afterwards, and a thread
// of the watcher's own receives them: at the first, it interrupts the job
// (InPlaceJob::interrupt) and then raises the signal again with its default
// action, so the program ends as the signal asks and a parent sees which
// signal it was. Construct it before any worker thread starts.
class InterruptWatcher {
 public:
  explicit InterruptWatcher(InPlaceJob& job);
  // Stops watching; when a signal has arrived, the program ends here.
  ~InterruptWatcher();
  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

 private:
  int m_signals = -1;  // signalfd of the blocked signals
  int m_stop = -1;     // eventfd the destructor writes
  std::thread m_thread;
};

}  // namespace vemo::cli
