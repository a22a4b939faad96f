#pragma once
// The platform's queues: the global concurrent pool, the main queue, and serial queues. Everything posted through
// them is accounted on the main loop, so runUntilIdle() waits for background work to post back.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class MainLoop;

// A pool of up to `maxThreads` worker threads, started as work arrives: a task finds an idle worker or starts a new
// one while the pool is below its size, so a start-up that posts little starts few threads.
class ThreadPool {
 public:
  ThreadPool(MainLoop& loop, unsigned maxThreads);
  ~ThreadPool();  // runs what was queued, then joins
  void post(std::function<void()> task);
  // The workers started so far.
  size_t threadCount();

 private:
  void work();
  MainLoop& loop_;
  const unsigned maxThreads_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  size_t busy_ = 0;  // workers running a task
  bool stopping_ = false;
};

// Runs blocks one after another on a thread of its own.
class SerialQueue {
 public:
  explicit SerialQueue(MainLoop& loop);
  ~SerialQueue();
  void async(std::function<void()> block);
  // Runs the block on the queue and waits for it; runs it directly when called from the queue itself.
  void sync(const std::function<void()>& block);
  bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void work();
  MainLoop& loop_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> blocks_;
  bool stopping_ = false;
  std::thread thread_;
};

namespace dispatch {
// The current application's global concurrent queue.
void global(std::function<void()> task);
// Posts to the current application's main loop.
void main(std::function<void()> task);
}  // namespace dispatch

}  // namespace plat
