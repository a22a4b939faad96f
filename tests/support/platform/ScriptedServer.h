#pragma once
// A bare HTTP listener on 127.0.0.1 that behaves as a test needs a server to misbehave: answering with fixed bytes on a
// kept connection, answering and then silently dropping the connection, never answering, or trickling a body that
// never ends. Counts the connections it accepts. Stops and joins its threads when destroyed.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ScriptedServer {
 public:
  enum class Mode {
    Answer,          // every request gets `reply`; the connection stays open
    AnswerThenDrop,  // the first request gets `reply`, then the connection closes without notice
    Silent,          // reads the request and never answers
    Trickle,         // a 200 head promising a large body, then one byte at a time, forever
  };
  explicit ScriptedServer(Mode mode, std::string reply = {});
  ~ScriptedServer();

  int port() const { return port_; }
  int connections() const { return connections_.load(); }
  // The request head (request line and header lines) of each request so far.
  std::vector<std::string> heads() const;

  // A whole HTTP/1.1 200 reply carrying `body` as JSON.
  static std::string jsonReply(const std::string& body);

 private:
  void serve();
  void handle(int connection);
  Mode mode_;
  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<int> sockets_;
  std::vector<std::string> heads_;
};

}  // namespace testing_support
