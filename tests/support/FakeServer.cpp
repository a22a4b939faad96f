/*
 * Records every request the server sees and serves what the test registered. The constructor
 * installs an observer that appends each request to `requests_` and, when no handler answered it,
 * a label to `unanswered_`: "service/method" for an api.do call, the bare path otherwise. `on`,
 * `reply` and `onPath` register handlers open to `demo::kAnyone`. The query methods copy the lists
 * under `mutex_`, the same lock the observer takes, so a test can read them while the server is
 * still taking calls. The destructor stops the server and prints the unanswered labels to standard
 * error, but only for a failed test.
 */
#include "support/FakeServer.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {

FakeServer::FakeServer() {
  api_.setObserver([this](const demo::ApiRequest& request, const demo::ApiReply&, bool answered) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (!answered) {
      // An api.do call "/api.do" for service "user", method "login" is listed as "user/login"; an
      // upload to "/uploadImage.do" is listed by its path.
      unanswered_.push_back(request.path == "/api.do" ? request.service + "/" + request.method : request.path);
    }
  });
  api_.enableUploads();
  api_.setKeepsConnections(false);
  if (!api_.start()) ADD_FAILURE() << "the fake server found no free port on 127.0.0.1";
}

FakeServer::~FakeServer() {
  // Stopped first, so the list printed below is read once the server has ended.
  api_.stop();
  // Only a test that has already failed prints the unanswered calls, so a passing test's output
  // stays quiet.
  if (::testing::Test::HasFailure()) {
    for (const auto& call : unanswered()) std::fprintf(stderr, "fake server: unanswered call %s\n", call.c_str());
  }
}

// The fake answers whatever a test set up, token or none: a test asserts on what was sent instead.
void FakeServer::on(const std::string& service, const std::string& method, demo::ApiHandler handler) {
  api_.on(service, method, demo::kAnyone, std::move(handler));
}

void FakeServer::reply(const std::string& service, const std::string& method, std::string jsonText) {
  // The text is moved into the handler once, and every matching call then gets that same 200
  // reply.
  api_.on(service, method, demo::kAnyone, [text = std::move(jsonText)](const demo::ApiRequest&) {
    return demo::ApiReply::text(200, "application/json;charset=UTF-8", text);
  });
}

void FakeServer::onPath(const std::string& path, demo::ApiHandler handler) {
  api_.onPath(path, demo::kAnyone, std::move(handler));
}

std::vector<demo::ApiRequest> FakeServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<demo::ApiRequest> FakeServer::requests(const std::string& service, const std::string& method) const {
  std::lock_guard lock(mutex_);
  std::vector<demo::ApiRequest> out;
  for (const auto& r : requests_) {
    // Only api.do calls can match a service and method; requests to other paths are found with
    // `requestsTo`.
    if (r.path == "/api.do" && r.service == service && r.method == method) out.push_back(r);
  }
  return out;
}

std::vector<demo::ApiRequest> FakeServer::requestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<demo::ApiRequest> out;
  for (const auto& r : requests_) {
    if (r.path == path) out.push_back(r);
  }
  return out;
}

std::vector<std::string> FakeServer::unanswered() const {
  std::lock_guard lock(mutex_);
  return unanswered_;
}

}  // namespace testing_support
