#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "net/HttpTransfer.h"
#include "support/ClosedPort.h"
#include "support/TestApp.h"

namespace {

// Collects what the failure observer is told, for as long as it lives.
class Causes {
 public:
  Causes() {
    it_net::setFailureObserver([this](const std::string& cause) {
      std::lock_guard lock(mutex_);
      seen_.push_back(cause);
    });
  }
  ~Causes() { it_net::setFailureObserver(nullptr); }
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

TEST(HttpTransferFailure, ARefusedConnectionIsNamedAsSuch) {
  testing_support::TestApp app;
  Causes causes;
  int port = testing_support::closedPort();
  ASSERT_NE(port, 0);
  auto outcome = it_net::httpGet("http://127.0.0.1:" + std::to_string(port) + "/api.do?password=secret", {});
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(it_net::failureCause(outcome), "connection refused");
  EXPECT_EQ(causes.seen(), (std::vector<std::string>{"connection refused"}));
}

TEST(HttpTransferFailure, AnHttpErrorStatusIsNamedAndASuccessIsNotReported) {
  testing_support::TestApp app;
  auto& server = app.startServer();
  server.onPath("/down", [](const demo::ApiRequest&) { return demo::ApiReply{502, "text/plain", "bad gateway"}; });
  server.onPath("/up", [](const demo::ApiRequest&) { return demo::ApiReply{200, "text/plain", "fine"}; });
  Causes causes;
  auto down = it_net::httpGet(server.baseURL() + "/down", {});
  auto up = it_net::httpPost(server.baseURL() + "/up", {}, "a=1");
  EXPECT_EQ(it_net::failureCause(down), "HTTP status 502");
  EXPECT_EQ(it_net::failureCause(up), "");
  EXPECT_EQ(causes.seen(), (std::vector<std::string>{"HTTP status 502"}));
}

}  // namespace
