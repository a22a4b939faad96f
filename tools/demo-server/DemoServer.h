#pragma once
// The demo application server: the service protocol on 127.0.0.1 with a free port, answering from a seeded world
// in memory, so the simulator can walk the built pages without the operator's server. The world is made of parts
// (DemoPart), one per server service; each set of pages adds the part it calls. Handlers run on the server's threads.
// The world is seeded on a thread of its own from construction on, so that a client starting beside the server need
// not wait for it: the server listens at once and holds calls until the world is ready; world(), api() and
// waitForWorld() wait.

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ApiServer.h"
#include "DemoSms.h"
#include "WorldStore.h"

namespace demo {

class DemoServer {
 public:
  // Uploads are kept in the folder (ApiServer::setUploadFolder), or in a private temporary one without it.
  explicit DemoServer(const std::string& uploadFolder = "");
  ~DemoServer();

  bool start();
  void stop();
  int port() const { return api_.port(); }
  static constexpr const char* kHost = "127.0.0.1";
  std::string host() const { return kHost; }

  ApiServer& api();
  WorldStore& world();
  // Waits for the seeding; rethrows what failed it.
  void waitForWorld();
  // Where the SMS codes go: the tests read them from its outbox, the simulator's phone receives them.
  SmsGateway& sms() { return sms_; }
  // The key the payment providers' stand-ins sign their notices of paid orders with (lowercase hex), made afresh for
  // each server: the wallet takes an order as paid only from a notice signed with it (DemoWallet.h). Whoever starts
  // the server hands it to the stand-ins, as a merchant registers his key with the providers; nobody else has it.
  const std::string& paymentNoticeKey() const { return paymentNoticeKey_; }

 private:
  void addHandlers();

  SmsGateway sms_;
  const std::string paymentNoticeKey_;
  std::unique_ptr<WorldStore> world_;
  ApiServer api_;
  std::thread seeding_;
  std::exception_ptr seedingFailure_;
  std::once_flag seeded_;
};

}  // namespace demo
