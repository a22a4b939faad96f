#include "EmbeddedDemo.h"

#include <dlfcn.h>

#include "DemoModule.h"

#ifndef IT_DEMO_MODULE
#define IT_DEMO_MODULE "libitdemo.so"
#endif

namespace app {

struct EmbeddedDemo::Entry {
  decltype(&itdemo_start) start = nullptr;
  decltype(&itdemo_host) host = nullptr;
  decltype(&itdemo_port) port = nullptr;
  decltype(&itdemo_wait_world) waitWorld = nullptr;
  decltype(&itdemo_stop) stop = nullptr;
  decltype(&itdemo_ensure_signing_key) ensureSigningKey = nullptr;
  decltype(&itdemo_free) release = nullptr;
};

EmbeddedDemo::EmbeddedDemo() : loading_([this] { load(); }) {}

EmbeddedDemo::~EmbeddedDemo() {
  if (loading_.joinable()) loading_.join();
  // The server stops; the module is never unloaded, since its libraries keep state to the end of the process.
  if (server_) entry_->stop(server_);
}

// On the loading thread: what it sets is read only after the join.
void EmbeddedDemo::load() {
  void* library = ::dlopen(IT_DEMO_MODULE, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    failure_ = why ? why : "the module " IT_DEMO_MODULE " cannot be loaded";
    return;
  }
  static Entry entry;
  entry.start = reinterpret_cast<decltype(entry.start)>(::dlsym(library, "itdemo_start"));
  entry.host = reinterpret_cast<decltype(entry.host)>(::dlsym(library, "itdemo_host"));
  entry.port = reinterpret_cast<decltype(entry.port)>(::dlsym(library, "itdemo_port"));
  entry.waitWorld = reinterpret_cast<decltype(entry.waitWorld)>(::dlsym(library, "itdemo_wait_world"));
  entry.stop = reinterpret_cast<decltype(entry.stop)>(::dlsym(library, "itdemo_stop"));
  entry.ensureSigningKey =
      reinterpret_cast<decltype(entry.ensureSigningKey)>(::dlsym(library, "itdemo_ensure_signing_key"));
  entry.release = reinterpret_cast<decltype(entry.release)>(::dlsym(library, "itdemo_free"));
  if (!entry.start || !entry.host || !entry.port || !entry.waitWorld || !entry.stop || !entry.ensureSigningKey ||
      !entry.release) {
    failure_ = "the module " IT_DEMO_MODULE " lacks an entry";
    return;
  }
  entry_ = &entry;
  server_ = entry.start();
  // A server that cannot listen says no more than that.
  if (!server_) failure_.clear();
}

std::optional<std::string> EmbeddedDemo::waitForStart() {
  if (loading_.joinable()) loading_.join();
  if (server_) return std::nullopt;
  return failure_;
}

std::string EmbeddedDemo::host() const { return entry_ ? entry_->host() : ""; }

int EmbeddedDemo::port() const { return server_ ? entry_->port(server_) : 0; }

std::optional<std::string> EmbeddedDemo::waitForWorld() {
  if (auto failed = waitForStart()) return failed;
  char* why = nullptr;
  if (entry_->waitWorld(server_, &why) == 1) return std::nullopt;
  std::string text = why ? why : "unknown";
  entry_->release(why);
  return text;
}

bool EmbeddedDemo::ensureSigningKey(const std::filesystem::path& file) {
  if (waitForStart()) return false;
  return entry_->ensureSigningKey(file.c_str()) == 1;
}

}  // namespace app
