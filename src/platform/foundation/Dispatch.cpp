/*
 * Runs work off the main thread on a growing pool or a single-thread serial queue, and forwards to
 * the application's queues. Every post calls beginBackgroundWork on the main loop before queueing,
 * and the worker calls endBackgroundWork after the task runs. The two calls stay paired per task.
 * Destructors set a stop flag, wake the workers and join them once the queues are empty.
 */
#include "platform/foundation/Dispatch.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"

namespace plat {

// A size of zero is raised to one, so posted tasks always have a thread.
ThreadPool::ThreadPool(MainLoop& loop, unsigned maxThreads) : loop_(loop), maxThreads_(std::max(1u, maxThreads)) {}

// Workers return only when stopping and no tasks remain, so tasks already queued still run.
ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  // A task that runs during the shutdown may still start a worker for what it posts.
  for (;;) {
    std::thread worker;
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) return;
      worker = std::move(threads_.back());
      threads_.pop_back();
    }
    worker.join();
  }
}

void ThreadPool::post(std::function<void()> task) {
  // The loop hears of the work before it is queued, so its count cannot reach zero between the
  // post and the run.
  loop_.beginBackgroundWork();
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    size_t idle = threads_.size() - busy_;
    // With 2 threads, 1 busy and now 2 queued tasks, idle is 1 < 2, so a third thread starts if
    // maxThreads_ is 3 or more.
    if (tasks_.size() > idle && threads_.size() < maxThreads_) threads_.emplace_back([this] { work(); });
  }
  // The notify happens after the lock is released, so the woken worker does not block on the mutex
  // at once.
  cv_.notify_one();
}

size_t ThreadPool::threadCount() {
  std::lock_guard lock(mutex_);
  return threads_.size();
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
      // A wake-up with no task happens only when stopping, and it ends the worker.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      ++busy_;
    }
    task();
    {
      // Idle again before the loop hears of the end, so that the next task finds this worker.
      std::lock_guard lock(mutex_);
      --busy_;
    }
    loop_.endBackgroundWork();
  }
}

// thread_ is the last member declared, so the mutex, condition and deque exist before work() runs.
SerialQueue::SerialQueue(MainLoop& loop) : loop_(loop), thread_([this] { work(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  // The worker drains blocks_ before it returns, so this join waits for queued blocks.
  thread_.join();
}

void SerialQueue::async(std::function<void()> block) {
  loop_.beginBackgroundWork();
  {
    std::lock_guard lock(mutex_);
    blocks_.push_back(std::move(block));
  }
  cv_.notify_one();
}

void SerialQueue::sync(const std::function<void()>& block) {
  // Running directly avoids waiting on a block that this same thread would have to run.
  if (isCurrent()) {
    block();
    return;
  }
  // The wait keeps these locals alive, and `done` is set and notified under the lock, so the block
  // never touches them after they are gone.
  std::mutex doneMutex;
  std::condition_variable doneCv;
  bool done = false;
  async([&] {
    block();
    std::lock_guard lock(doneMutex);
    done = true;
    doneCv.notify_one();
  });
  std::unique_lock lock(doneMutex);
  doneCv.wait(lock, [&] { return done; });
}

void SerialQueue::work() {
  for (;;) {
    std::function<void()> block;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || !blocks_.empty(); });
      if (blocks_.empty()) return;
      block = std::move(blocks_.front());
      blocks_.pop_front();
    }
    block();
    loop_.endBackgroundWork();
  }
}

namespace dispatch {
// Both forward to whatever Application::current() returns at the moment of the call.
void global(std::function<void()> task) { Application::current().globalQueue().post(std::move(task)); }
void main(std::function<void()> task) { Application::current().mainLoop().post(std::move(task)); }
}  // namespace dispatch

}  // namespace plat
