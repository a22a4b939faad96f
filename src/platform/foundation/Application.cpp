/*
 * Builds and tears down the single context of a run, in dependency order. The clock comes before
 * the loop. The bundle comes before settings, strings and defaults, and the home folder comes
 * before defaults and logs. The worker pool is made last. A global atomic pointer holds the
 * context for current(). The destructor stops the worker pool first, then drops the single
 * instances newest first, then the rest.
 */
#include "platform/foundation/Application.h"

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Check.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"

namespace plat {

namespace {
std::atomic<Application*> gCurrent{nullptr};
constexpr uintmax_t kLogFileBytes = 2 * 1024 * 1024;
constexpr int kOldLogFiles = 3;
}  // namespace

Application::Application(Options options) {
  // Only one context may exist at a time; the check runs before this context is published.
  PLAT_CHECK(gCurrent.load() == nullptr, "plat::Application: a context already exists");
  gCurrent = this;
  clock_ = std::make_unique<Clock>(options.clock);
  loop_ = std::make_unique<MainLoop>(*clock_);
  home_ = std::make_unique<AppHome>(options.home);
  bundle_ = std::make_unique<Bundle>(options.resources.empty() ? defaultResourcesPath() : options.resources);
  settings_ = std::make_unique<Settings>();
  settings_->loadFile(bundle_->root() / "settings.json");
  // Overrides are applied after settings.json, so they win over the file's values.
  for (const auto& [key, value] : options.settings) settings_->set(key, value);
  strings_ = std::make_unique<StringsTable>(bundle_->root() / "zh-Hans.lproj");
  notifications_ = std::make_unique<NotificationCenter>();
  defaults_ =
      std::make_unique<UserDefaults>(home_->preferences() / (bundle_->bundleIdentifier() + ".plist"), loop_.get());

  if (options.logSink) {
    setLogSink(std::move(options.logSink));
  } else {
    auto logDir = home_->library() / "Logs";
    // The log folder must exist before the rolling sink opens client.log inside it.
    makeOwnerOnlyDirectories(logDir);
    // Bounded: a few files of a few megabytes, however much the client logs.
    setLogSink(rollingFileSink(logDir / "client.log", kLogFileBytes, kOldLogFiles));
  }

  unsigned threads = options.workerThreads;
  // For example, 2 cores give 4 threads and 8 cores give 8; a machine that reports 0 cores also
  // gets 4.
  if (threads == 0) threads = std::max(4u, std::thread::hardware_concurrency());
  pool_ = std::make_unique<ThreadPool>(*loop_, threads);
}

Application::~Application() {
  // Background tasks may still use the single instances: let them finish first.
  pool_.reset();
  {
    std::lock_guard lock(singlesMutex_);
    // Clearing the map drops only its references; singleOrder_ still holds every instance.
    singles_.clear();
  }
  while (!singleOrder_.empty()) singleOrder_.pop_back();
  defaults_.reset();
  notifications_.reset();
  // The log sink is cleared only after defaults and notifications are gone, so any logging during
  // their teardown still reaches it.
  setLogSink(nullptr);
  loop_.reset();
  // The pointer is cleared last, so current() keeps working while the parts above are torn down.
  gCurrent = nullptr;
}

Application& Application::current() {
  Application* app = gCurrent.load();
  PLAT_CHECK(app != nullptr, "plat::Application: no context");
  return *app;
}

Application* Application::currentOrNull() { return gCurrent.load(); }

}  // namespace plat
