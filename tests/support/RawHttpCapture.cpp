/*
 * A loopback HTTP listener on a port the system picks, with one thread serving one connection at a
 * time. For each connection it reads until the blank line ending the head, stores the head without
 * the body under `mutex_`, sends the fixed body as a 200 JSON reply, and closes the connection.
 * `heads` copies the stored heads under the lock, and `lastHeaderLines` splits the newest head
 * into header lines.
 */
#include "support/RawHttpCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace testing_support {

RawHttpCapture::RawHttpCapture(std::string replyBody) : reply_(std::move(replyBody)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a port, and `getsockname` reads the choice back into `port_`.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // On any failure no thread is started, so the destructor has nothing to join.
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

RawHttpCapture::~RawHttpCapture() {
  if (listener_ >= 0) {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
  }
  if (thread_.joinable()) thread_.join();
}

void RawHttpCapture::serve() {
  for (;;) {
    int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    // Body bytes that follow the head are left unread. A connection that closes before a full head
    // stores nothing but still gets the reply.
    while (headEnd == std::string::npos) {
      ssize_t n = ::read(connection, buffer, sizeof buffer);
      if (n <= 0) break;
      data.append(buffer, static_cast<size_t>(n));
      headEnd = data.find("\r\n\r\n");
    }
    if (headEnd != std::string::npos) {
      std::lock_guard lock(mutex_);
      heads_.push_back(data.substr(0, headEnd));
    }
    // The Content-Length and "Connection: close" tell the client where the reply ends.
    std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        std::to_string(reply_.size()) + "\r\n\r\n" + reply_;
    ssize_t ignored = ::write(connection, reply.data(), reply.size());
    (void)ignored;
    ::close(connection);
  }
}

std::vector<std::string> RawHttpCapture::heads() const {
  std::lock_guard lock(mutex_);
  return heads_;
}

std::vector<std::string> RawHttpCapture::lastHeaderLines() const {
  std::vector<std::string> lines;
  auto all = heads();
  if (all.empty()) return lines;
  std::istringstream in(all.back());
  std::string line;
  std::getline(in, line);  // the request line
  while (std::getline(in, line)) {
    // `getline` splits only at '\n', so the '\r' that HTTP puts before it is removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace testing_support
