#pragma once
// A bare HTTP listener on 127.0.0.1 that keeps each request exactly as it came over the wire and answers every one
// with a fixed reply. For what the fake server cannot see: its HTTP library drops headers with empty values.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class RawHttpCapture {
 public:
  explicit RawHttpCapture(std::string replyBody);  // listening
  ~RawHttpCapture();

  int port() const { return port_; }
  // The request head (request line and header lines) of each request so far.
  std::vector<std::string> heads() const;
  // The header lines of the last request, as sent ("x_access_token:" for an empty value).
  std::vector<std::string> lastHeaderLines() const;

 private:
  void serve();
  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> heads_;
};

}  // namespace testing_support
