#pragma once
// The signals that end the simulator from outside (SIGTERM, as a kill or a shutdown sends it, and SIGHUP, as a
// closed terminal does), taken by a watch on a thread of its own rather than by a handler, so that the run ends the
// ordinary way: the watch does the work that cannot wait (withdrawing what other programs read of this one), then
// tells the run's input, which ends, and the command under way, which stops at once when it is a wait (the shell
// asks received()); the run leaves as at the end of its input, every destructor run. A second such
// signal ends the process at once, as it would have the first time. A signal the simulator was started to ignore
// (nohup) stays ignored. Made first in main, before any thread starts: every thread started later leaves these
// signals to the watch.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

class EndingSignals {
 public:
  EndingSignals();
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  // Readable once a signal has ended the run (and readable from then on): for the input to wait on beside its own.
  int endedFd() const { return endedFd_; }
  // The signal that ended the run, 0 while none has.
  int received() const { return received_; }
  // Work done on the watch's thread as soon as a signal arrives, before the run is told; none clears it, waiting for
  // a call under way. The work must not wait for the main thread.
  void whenEnded(std::function<void()> work);

 private:
  void watch(int signals);

  int endedFd_ = -1;
  int stopFd_ = -1;
  std::atomic<int> received_{0};
  std::mutex mutex_;
  std::function<void()> work_;
  std::thread watch_;
};

}  // namespace app
