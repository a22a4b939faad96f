#pragma once
// The tests' application server: the service protocol on 127.0.0.1 with a free port, answering the calls the test
// set up and the uploads and files (see demo::ApiServer::enableUploads), and recording every request. Unanswered calls
// get a clear failure reply and are listed when the test fails. Handlers run on the server's threads.

#include <mutex>
#include <string>
#include <vector>

#include "ApiServer.h"

namespace testing_support {

class FakeServer {
 public:
  FakeServer();  // started
  ~FakeServer();

  int port() const { return api_.port(); }
  std::string host() const { return "127.0.0.1"; }
  std::string baseURL() const { return api_.baseURL(); }

  void on(const std::string& service, const std::string& method, demo::ApiHandler handler);
  // Answers the call with this reply text (200, JSON).
  void reply(const std::string& service, const std::string& method, std::string jsonText);
  void onPath(const std::string& path, demo::ApiHandler handler);

  demo::ApiServer& api() { return api_; }

  std::vector<demo::ApiRequest> requests() const;
  std::vector<demo::ApiRequest> requests(const std::string& service, const std::string& method) const;
  std::vector<demo::ApiRequest> requestsTo(const std::string& path) const;
  // "service/method" of each api.do call, or the path of each other request, that no handler answered.
  std::vector<std::string> unanswered() const;

 private:
  demo::ApiServer api_;
  mutable std::mutex mutex_;
  std::vector<demo::ApiRequest> requests_;
  std::vector<std::string> unanswered_;
};

}  // namespace testing_support
