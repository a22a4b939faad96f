#pragma once
// The demo application server: the service protocol on 127.0.0.1 with a free port, answering from a seeded world
// in memory, so the simulator can walk the built pages without the operator's server. The world is made of parts
// (DemoPart), one per server service; each set of pages adds the part it calls. Handlers run on the server's threads.

#include <memory>
#include <string>

#include "ApiServer.h"
#include "WorldStore.h"

namespace demo {

class DemoServer {
 public:
  DemoServer();
  ~DemoServer();

  bool start();
  void stop();
  int port() const { return api_.port(); }
  std::string host() const { return "127.0.0.1"; }

  ApiServer& api() { return api_; }
  WorldStore& world() { return *world_; }

 private:
  void addHandlers();
  std::unique_ptr<WorldStore> world_;
  ApiServer api_;
};

}  // namespace demo
