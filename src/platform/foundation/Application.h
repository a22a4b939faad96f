#pragma once
// The one context of a run: clock, main loop, queues, notification centre, user defaults, bundle, app home,
// settings, strings, and the single instances of everything above the platform. The simulator makes one; the test
// harness makes a fresh one per test, so no state leaks between tests. Made and destroyed on the main thread.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"

namespace plat {

class MainLoop;
class ThreadPool;
class NotificationCenter;
class UserDefaults;
class Bundle;
class AppHome;
class Settings;
class StringsTable;

class Application {
 public:
  struct Options {
    std::filesystem::path home;  // the app home folder; required
    ClockKind clock = ClockKind::Virtual;
    std::filesystem::path resources;              // empty: defaultResourcesPath()
    std::map<std::string, std::string> settings;  // overrides of settings.json and the environment
    LogSink logSink;                              // empty: Library/Logs/client.log in the app home
    unsigned workerThreads = 0;                   // 0: as many as the machine has cores, at least 4
  };

  explicit Application(Options options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& current();  // aborts when no context exists
  static Application* currentOrNull();

  Clock& clock() { return *clock_; }
  MainLoop& mainLoop() { return *loop_; }
  ThreadPool& globalQueue() { return *pool_; }
  NotificationCenter& notificationCenter() { return *notifications_; }
  UserDefaults& userDefaults() { return *defaults_; }
  Bundle& bundle() { return *bundle_; }
  AppHome& home() { return *home_; }
  Settings& settings() { return *settings_; }
  StringsTable& strings() { return *strings_; }

  // The single instance of T in this context, made by `make` on first use (under a lock, so concurrent first uses
  // yield one instance). Single instances are destroyed with the context, the newest first.
  template <class T, class Make>
  std::shared_ptr<T> single(Make&& make) {
    std::lock_guard lock(singlesMutex_);
    auto key = std::type_index(typeid(T));
    if (auto it = singles_.find(key); it != singles_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> made = make();
    singles_.emplace(key, made);
    singleOrder_.push_back(made);
    return made;
  }
  template <class T>
  std::shared_ptr<T> single() {
    return single<T>([] { return std::make_shared<T>(); });
  }

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<MainLoop> loop_;
  std::unique_ptr<AppHome> home_;
  std::unique_ptr<Bundle> bundle_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<StringsTable> strings_;
  std::unique_ptr<NotificationCenter> notifications_;
  std::unique_ptr<UserDefaults> defaults_;
  std::unique_ptr<ThreadPool> pool_;
  std::recursive_mutex singlesMutex_;
  std::map<std::type_index, std::shared_ptr<void>> singles_;
  std::vector<std::shared_ptr<void>> singleOrder_;
};

}  // namespace plat
