/*
 * A streambuf that reads the descriptor into pending_ and hands the stream one line at a time from
 * line_. It checks the end descriptor before each line, so once that descriptor is readable the
 * input reads as ended even while buffered lines remain.
 */
#include "LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {

LineInput::LineInput(int fd, int endFd, bool owned) : fd_(fd), endFd_(endFd), owned_(owned) {}

LineInput::~LineInput() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

bool LineInput::ended() const {
  if (endFd_ < 0) return false;
  pollfd end{endFd_, POLLIN, 0};
  return ::poll(&end, 1, 0) > 0;
}

bool LineInput::readMore() {
  pollfd fds[] = {{fd_, POLLIN, 0}, {endFd_, POLLIN, 0}};
  for (;;) {
    // With no end descriptor, only the input descriptor is polled.
    if (::poll(fds, endFd_ >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The end takes precedence over input that is ready at the same moment.
    if (fds[1].revents) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
    return true;
  }
}

// Hands out one line at a time, so that the end is looked for before each.
LineInput::int_type LineInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (ended()) return traits_type::eof();
  while (!atEnd_ && pending_.find('\n') == std::string::npos) atEnd_ = !readMore();
  if (ended() || pending_.empty()) return traits_type::eof();
  const size_t newline = pending_.find('\n');
  // The length includes the newline, so the stream sees the line's terminator.
  const size_t length = newline == std::string::npos ? pending_.size() : newline + 1;
  line_.assign(pending_, 0, length);
  pending_.erase(0, length);
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(line_[0]);
}

}  // namespace app
