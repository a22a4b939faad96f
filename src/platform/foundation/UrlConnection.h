#pragma once
// An asynchronous HTTP exchange in the manner of the platform's URL connection: the transfer runs on the background
// pool and reports to the main loop, in order: sending progress, the response (any status; an HTTP error status is
// no failure), the received data piece by piece, then exactly one of the failure or the end of loading. The
// connection holds its callbacks (and whatever they capture) until that last report or until cancel(); after
// cancel() nothing more is reported. Start and cancel on the main thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"

namespace plat {

struct UrlRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The whole exchange, reply included; zero means the settings' upload time-out (what these connections carry).
  std::chrono::milliseconds timeout{0};
};

struct UrlResponse {
  long statusCode = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  // The value of the header, names compared without regard to case; "" when absent.
  std::string header(std::string_view name) const;
};

struct UrlConnectionCallbacks {
  std::function<void(int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite)> didSendBodyData;
  std::function<void(const UrlResponse&)> didReceiveResponse;
  std::function<void(std::string_view data)> didReceiveData;
  std::function<void(const Error&)> didFailWithError;  // domain "plat.url", the transfer's error code
  std::function<void()> didFinishLoading;
};

class UrlConnection {
 public:
  static std::shared_ptr<UrlConnection> start(UrlRequest request, UrlConnectionCallbacks callbacks);
  void cancel();
  bool isFinished() const;

  struct State;
  explicit UrlConnection(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
