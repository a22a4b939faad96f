#pragma once
// The simulator's embedded demo server, loaded from its module (libitdemo) on a thread of its own when it is first
// needed: at the first read of the server's address, else right after the first screen, which needs no server. Its
// HTTP server, TLS and crypto libraries and the seeding of its world then weigh on no first screen (the threads of
// one process take their page faults in turn, and loading it beside the start slowed the first screen by a third),
// and none of them is mapped at all when another server is configured. The module stays mapped to the end of the
// process; the server stops when this goes.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct itdemo_server;

namespace app {

class EmbeddedDemo {
 public:
  // Starts nothing yet.
  EmbeddedDemo();
  ~EmbeddedDemo();
  EmbeddedDemo(const EmbeddedDemo&) = delete;
  EmbeddedDemo& operator=(const EmbeddedDemo&) = delete;

  // Where the server keeps the pictures uploaded to it (its own folder, emptied as it starts and stops); before
  // start().
  void setUploadFolder(std::filesystem::path folder) { uploadFolder_ = std::move(folder); }
  // Starts loading the module and starting the server, on a thread of its own, unless that has begun.
  void start();
  // Starts it unless that has begun and waits for the start, on any thread: nothing when the server listens, else why
  // it could not start (empty when it could not listen, the module's loader's words when the module could not be
  // loaded).
  std::optional<std::string> waitForStart();
  // After a start: where it listens.
  std::string host() const;
  int port() const;
  // Waits for its world: nothing when it is made, else why not.
  std::optional<std::string> waitForWorld();
  // After a start: hands every SMS the server sends from then on to the receiver (the number, the text), on a server
  // thread; it must not call the server.
  using SmsReceiver = std::function<void(const std::string& cellphone, const std::string& text)>;
  void setSmsReceiver(SmsReceiver receiver);
  // The demo world's throw-away merchant key, made in this file unless it exists: false when it is not there.
  bool ensureSigningKey(const std::filesystem::path& file);
  // After a start: the key the payment stand-ins sign their notices of paid orders with ("" when none started).
  std::string paymentNoticeKey() const;

 private:
  struct Entry;
  void load();

  std::thread loading_;
  std::once_flag started_;
  bool begun_ = false;
  std::once_flag loaded_;
  const Entry* entry_ = nullptr;
  itdemo_server* server_ = nullptr;
  std::string failure_;
  SmsReceiver smsReceiver_;
  std::filesystem::path uploadFolder_;
};

}  // namespace app
