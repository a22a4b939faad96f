/*
 * Runs a loopback TCP listener whose accept thread starts one worker per connection. Each worker
 * splits the incoming bytes into request heads at the blank line, records each head under the
 * mutex and then acts as its mode says. The stopping flag, which readable checks every 20 ms, and
 * the shutdown of the listener and of every socket are how the destructor makes each thread return
 * before it joins them.
 */
#include "support/platform/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

namespace {

// Waits until the socket has bytes or the server stops; false when it stops or the peer goes.
bool readable(int socket, const std::atomic<bool>& stopping) {
  while (!stopping) {
    pollfd p{socket, POLLIN, 0};
    // The short poll timeout lets a set stopping flag be seen within about 20 ms; a poll error
    // counts as the peer gone.
    int n = ::poll(&p, 1, 20);
    if (n < 0) return false;
    if (n > 0) return true;
  }
  return false;
}

bool writeAll(int socket, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE.
    ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ScriptedServer::jsonReply(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

ScriptedServer::ScriptedServer(Mode mode, std::string reply) : mode_(mode), reply_(std::move(reply)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The zeroed port lets the kernel pick a free one, which getsockname then reads back into
  // address.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // On any failure port_ stays 0 and no acceptor thread starts.
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
  stopping_ = true;
  // Shutting the listener down wakes the blocked accept, so the acceptor thread ends before it is
  // joined.
  if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
  if (acceptor_.joinable()) acceptor_.join();
  if (listener_ >= 0) ::close(listener_);
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    for (int s : sockets_) ::shutdown(s, SHUT_RDWR);
    // Workers are swapped out under the lock and joined outside it, because each worker takes the
    // same mutex to record heads.
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  // By now the acceptor and every worker have ended, so sockets_ can be read without the lock.
  for (int s : sockets_) ::close(s);
}

std::vector<std::string> ScriptedServer::heads() const {
  std::lock_guard lock(mutex_);
  return heads_;
}

void ScriptedServer::serve() {
  while (!stopping_) {
    int connection = ::accept(listener_, nullptr, nullptr);
    // accept fails once the listener is shut down, which ends the loop.
    if (connection < 0) return;
    ++connections_;
    std::lock_guard lock(mutex_);
    sockets_.push_back(connection);
    workers_.emplace_back([this, connection] { handle(connection); });
  }
}

void ScriptedServer::handle(int connection) {
  std::string data;
  char buffer[4096];
  for (;;) {
    size_t headEnd = data.find("\r\n\r\n");
    while (headEnd == std::string::npos) {
      if (!readable(connection, stopping_)) return;
      ssize_t n = ::read(connection, buffer, sizeof buffer);
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
      headEnd = data.find("\r\n\r\n");
    }
    {
      std::lock_guard lock(mutex_);
      heads_.push_back(data.substr(0, headEnd));
    }
    // Bytes after the head stay in data as the start of the next request; request bodies are not
    // skipped.
    data.erase(0, headEnd + 4);
    switch (mode_) {
      case Mode::Answer:
        if (!writeAll(connection, reply_)) return;
        break;
      case Mode::AnswerThenDrop:
        writeAll(connection, reply_);
        ::shutdown(connection, SHUT_RDWR);
        return;
      case Mode::Silent:
        // Silent drains whatever arrives until the peer closes or the server stops, and never
        // writes a byte.
        while (readable(connection, stopping_)) {
          if (::read(connection, buffer, sizeof buffer) <= 0) return;
        }
        return;
      case Mode::Trickle:
        // The head promises 50000 bytes while the body grows by one byte every 10 ms, so the reply
        // stays unfinished until the client gives up or the server stops.
        if (!writeAll(connection,
                      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 50000\r\n\r\n["))
          return;
        while (!stopping_) {
          // The server's pace, not the test's: the client must end this by its own time-out.
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (!writeAll(connection, "[")) return;
        }
        return;
    }
  }
}

}  // namespace testing_support
