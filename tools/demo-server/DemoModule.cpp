/*
 * Wraps one DemoServer in the plain C entries. itdemo_start allocates the handle and starts its
 * server. The other entries take that handle, and itdemo_stop deletes it. Every entry catches any
 * exception and answers null, 0 or an empty string in its place, so no C++ failure crosses into
 * the caller. Text made for the caller is a malloc'd copy that the caller gives back through
 * itdemo_free.
 */
#include "DemoModule.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "DemoServer.h"
#include "DemoSigningKey.h"

struct itdemo_server {
  explicit itdemo_server(const char* uploadFolder) : server(uploadFolder ? uploadFolder : "") {}
  demo::DemoServer server;
};

namespace {

// Copies the terminating zero too, so the result reads as a C string; returns null when allocation
// fails, which the caller must check.
char* copied(const std::string& text) {
  auto* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" itdemo_server* itdemo_start(const char* upload_folder) {
  try {
    auto* started = new itdemo_server(upload_folder);
    // A server that cannot start is deleted here, so the caller gets null and never holds a
    // half-started handle.
    if (started->server.start()) return started;
    delete started;
  } catch (...) {
  }
  return nullptr;
}

extern "C" const char* itdemo_host(void) { return demo::DemoServer::kHost; }

extern "C" int itdemo_port(const itdemo_server* server) { return server ? server->server.port() : 0; }

extern "C" int itdemo_wait_world(itdemo_server* server, char** error) {
  // Only a null handle keeps this reason; any failure of waitForWorld replaces it.
  std::string why = "no server";
  if (server) {
    try {
      server->server.waitForWorld();
      return 1;
    } catch (const std::exception& e) {
      why = e.what();
    } catch (...) {
      why = "an unknown failure";
    }
  }
  // A null error pointer is allowed; the reason is then dropped and only the 0 tells of the
  // failure.
  if (error) *error = copied(why);
  return 0;
}

extern "C" void itdemo_stop(itdemo_server* server) {
  try {
    delete server;
  } catch (...) {
  }
}

extern "C" void itdemo_set_sms_receiver(itdemo_server* server, itdemo_sms_receiver receiver, void* context) {
  if (!server) return;
  try {
    // Left empty for a null receiver, so setReceiver replaces any earlier receiver with none.
    demo::SmsGateway::Receiver handed;
    if (receiver) {
      handed = [receiver, context](const std::string& cellphone, const std::string& text) {
        receiver(context, cellphone.c_str(), text.c_str());
      };
    }
    server->server.sms().setReceiver(std::move(handed));
  } catch (...) {
  }
}

extern "C" int itdemo_ensure_signing_key(const char* file) {
  try {
    return file && demo::ensureSigningKey(file) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

extern "C" const char* itdemo_payment_notice_key(const itdemo_server* server) {
  return server ? server->server.paymentNoticeKey().c_str() : "";
}

extern "C" void itdemo_free(void* memory) { std::free(memory); }
