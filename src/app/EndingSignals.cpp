#include "EndingSignals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace app {

namespace {

// The signals watched: those of kEnding that the simulator was not started to ignore.
constexpr int kEnding[] = {SIGTERM, SIGHUP};

sigset_t watchedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEnding) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&set, signal);
  }
  return set;
}

void signalFd(int fd) {
  const uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

}  // namespace

EndingSignals::EndingSignals() {
  sigset_t set = watchedSet();
  // Blocked here, they are blocked in every thread started from now on: the watch alone takes them.
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  endedFd_ = ::eventfd(0, EFD_CLOEXEC);
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  const int signals = ::signalfd(-1, &set, SFD_CLOEXEC);
  if (endedFd_ < 0 || stopFd_ < 0 || signals < 0) {
    // Without a watch the signals end the process as they always did.
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    if (signals >= 0) ::close(signals);
    return;
  }
  watch_ = std::thread([this, signals] { watch(signals); });
}

EndingSignals::~EndingSignals() {
  if (watch_.joinable()) {
    signalFd(stopFd_);
    watch_.join();
  }
  if (endedFd_ >= 0) ::close(endedFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
}

void EndingSignals::whenEnded(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_ = std::move(work);
}

void EndingSignals::watch(int signals) {
  pollfd fds[] = {{stopFd_, POLLIN, 0}, {signals, POLLIN, 0}};
  nfds_t watched = 2;
  for (;;) {
    if (::poll(fds, watched, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) break;
    if (!fds[1].revents) continue;
    signalfd_siginfo info{};
    if (::read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    received_ = static_cast<int>(info.ssi_signo);
    {
      std::lock_guard lock(mutex_);
      if (work_) work_();
    }
    signalFd(endedFd_);
    // From here a second signal finds this thread open to it and ends the process, as the first would have.
    sigset_t set = watchedSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    watched = 1;
  }
  ::close(signals);
}

}  // namespace app
