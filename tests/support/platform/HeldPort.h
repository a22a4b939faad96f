#pragma once
// A port on 127.0.0.1 the test holds while this lives: a server that takes connections (the kernel accepts them, none
// is read), or a port nothing listens on (bound without listening, so that no server is given it meanwhile).

#include <string>

namespace testing_support {

class HeldPort {
 public:
  enum class Kind { Listening, Closed };
  explicit HeldPort(Kind kind);
  ~HeldPort();
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;

  // 0 when no port could be held.
  int port() const { return port_; }
  std::string portText() const { return std::to_string(port_); }

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace testing_support
