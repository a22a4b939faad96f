#include "EmbeddedDemo.h"

#include <utility>

#include "DemoModule.h"
#include "platform/foundation/SharedLibrary.h"

#ifndef IT_DEMO_MODULE
#define IT_DEMO_MODULE "libitdemo.so"
#endif

namespace app {

#define IT_DEMO_ENTRIES(X) \
  X(start)                 \
  X(host)                  \
  X(port)                  \
  X(wait_world)            \
  X(stop)                  \
  X(set_sms_receiver)      \
  X(ensure_signing_key)    \
  X(payment_notice_key)    \
  X(free)

struct EmbeddedDemo::Entry {
#define IT_DEMO_MEMBER(name) decltype(&itdemo_##name) name = nullptr;
  IT_DEMO_ENTRIES(IT_DEMO_MEMBER)
#undef IT_DEMO_MEMBER
};

EmbeddedDemo::EmbeddedDemo() = default;

EmbeddedDemo::~EmbeddedDemo() {
  // No start from here on; one under way is waited for.
  std::call_once(started_, [] {});
  if (!begun_) return;
  waitForStart();
  // No text reaches the receiver once this is gone.
  if (server_) entry_->set_sms_receiver(server_, nullptr, nullptr);
  // The server stops; the module is never unloaded, since its libraries keep state to the end of the process.
  if (server_) entry_->stop(server_);
}

// On the loading thread: what it sets is read only after the join.
void EmbeddedDemo::load() {
  plat::SharedLibrary library(IT_DEMO_MODULE);
  if (!library.isOpen()) {
    failure_ = library.error();
    return;
  }
  static Entry entry;
  bool complete = true;
#define IT_DEMO_LOAD(name) complete = library.bind(entry.name, "itdemo_" #name) && complete;
  IT_DEMO_ENTRIES(IT_DEMO_LOAD)
#undef IT_DEMO_LOAD
  if (!complete) {
    failure_ = "the module " IT_DEMO_MODULE " lacks an entry";
    return;
  }
  entry_ = &entry;
  server_ = entry.start(uploadFolder_.empty() ? nullptr : uploadFolder_.c_str());
  // A server that cannot listen says no more than that.
  if (!server_) failure_.clear();
}

void EmbeddedDemo::start() {
  std::call_once(started_, [this] {
    loading_ = std::thread([this] { load(); });
    begun_ = true;
  });
}

std::optional<std::string> EmbeddedDemo::waitForStart() {
  start();
  std::call_once(loaded_, [this] { loading_.join(); });
  if (server_) return std::nullopt;
  return failure_;
}

std::string EmbeddedDemo::host() const { return entry_ ? entry_->host() : ""; }

int EmbeddedDemo::port() const { return server_ ? entry_->port(server_) : 0; }

std::optional<std::string> EmbeddedDemo::waitForWorld() {
  if (auto failed = waitForStart()) return failed;
  char* why = nullptr;
  if (entry_->wait_world(server_, &why) == 1) return std::nullopt;
  std::string text = why ? why : "unknown";
  entry_->free(why);
  return text;
}

void EmbeddedDemo::setSmsReceiver(SmsReceiver receiver) {
  // Clearing the receiver of a server never started starts none.
  if ((!receiver && !begun_) || waitForStart()) return;
  // The server hands nothing over while the receiver changes.
  entry_->set_sms_receiver(server_, nullptr, nullptr);
  smsReceiver_ = std::move(receiver);
  if (!smsReceiver_) return;
  entry_->set_sms_receiver(
      server_,
      [](void* context, const char* cellphone, const char* text) {
        (*static_cast<const SmsReceiver*>(context))(cellphone, text);
      },
      &smsReceiver_);
}

std::string EmbeddedDemo::paymentNoticeKey() const { return server_ ? entry_->payment_notice_key(server_) : ""; }

bool EmbeddedDemo::ensureSigningKey(const std::filesystem::path& file) {
  if (waitForStart()) return false;
  return entry_->ensure_signing_key(file.c_str()) == 1;
}

}  // namespace app
