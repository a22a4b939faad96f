/*
 * Checks how plat::httpTransfer names a failed exchange when the request asks for failures to be
 * reported. failureCause gives a short text for an outcome, and the same text is passed to the
 * process-wide failure observer. Causes installs that observer for its own lifetime, so each test
 * constructs it before making the requests it watches.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/HttpTransfer.h"
#include "support/ClosedPort.h"
#include "support/TestApp.h"

namespace {

// Sets reportsFailure so that a failure reaches the observer; the body stays empty unless one is
// given.
plat::HttpResponse reported(std::string method, std::string url, std::string body = "") {
  plat::HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  request.body = std::move(body);
  request.options.reportsFailure = true;
  return plat::httpTransfer(request);
}

// Collects what the failure observer is told, for as long as it lives.
class Causes {
 public:
  // Appends under the mutex because seen() copies the same vector.
  Causes() {
    plat::setFailureObserver([this](const std::string& cause) {
      std::lock_guard lock(mutex_);
      seen_.push_back(cause);
    });
  }
  // Clears the observer, which captures this, so that nothing reports into a destroyed Causes.
  ~Causes() { plat::setFailureObserver(nullptr); }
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
  // A port of 0 means no closed port was obtained, so the test stops there.
  int port = testing_support::closedPort();
  ASSERT_NE(port, 0);
  auto outcome = reported("GET", "http://127.0.0.1:" + std::to_string(port) + "/api.do?password=secret");
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(plat::failureCause(outcome), "connection refused");
  EXPECT_EQ(causes.seen(), (std::vector<std::string>{"connection refused"}));
}

TEST(HttpTransferFailure, AnHttpErrorStatusIsNamedAndASuccessIsNotReported) {
  testing_support::TestApp app;
  auto& server = app.startServer();
  server.onPath("/down", [](const demo::ApiRequest&) { return demo::ApiReply{502, "text/plain", "bad gateway"}; });
  server.onPath("/up", [](const demo::ApiRequest&) { return demo::ApiReply{200, "text/plain", "fine"}; });
  Causes causes;
  auto down = reported("GET", server.baseURL() + "/down");
  auto up = reported("POST", server.baseURL() + "/up", "a=1");
  EXPECT_EQ(plat::failureCause(down), "HTTP status 502");
  // A successful reply yields an empty cause and is not reported, which is why the observer saw
  // only the 502.
  EXPECT_EQ(plat::failureCause(up), "");
  EXPECT_EQ(causes.seen(), (std::vector<std::string>{"HTTP status 502"}));
}

}  // namespace
