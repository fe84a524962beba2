// The signal thread of vemo-format -i. The signals are taken from a signalfd on
// an ordinary thread, not in a handler, so that the clean-up may wait for a
// file whose names are moving and take the job's locks.
#include "cli/interrupt_watcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace vemo::cli {
namespace {

sigset_t watched_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Ends the program with the signal's default action.
[[noreturn]] void raise_again(int number) {
  signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  raise(number);  // pending while blocked; delivered as soon as it is unblocked
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + number);  // not reached: the default action of these signals ends the program
}

}  // namespace

InterruptWatcher::InterruptWatcher(InPlaceJob& job) {
  const sigset_t set = watched_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  m_signals = signalfd(-1, &set, SFD_CLOEXEC);
  m_stop = eventfd(0, EFD_CLOEXEC);
  m_thread = std::thread([this, &job] {
    pollfd watched[2] = {{m_signals, POLLIN, 0}, {m_stop, POLLIN, 0}};
    for (;;) {
      if (poll(watched, 2, -1) < 0) continue;
      // A signal counts even when it arrives together with the stop.
      if (watched[0].revents & POLLIN) {
        signalfd_siginfo info{};
        if (read(m_signals, &info, sizeof info) == sizeof info) {
          job.interrupt();
          raise_again(static_cast<int>(info.ssi_signo));
        }
      }
      if (watched[1].revents & POLLIN) return;
    }
  });
}

InterruptWatcher::~InterruptWatcher() {
  if (eventfd_write(m_stop, 1) != 0) {
    // Without the stop the thread never returns; the run is over in any case.
    m_thread.detach();
  } else {
    m_thread.join();
  }
  close(m_signals);
  close(m_stop);
  // A signal that came after the watcher's last look acts as it would have.
  const sigset_t set = watched_signals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace vemo::cli
