#pragma once
// The simulator's input, a line at a time from a file descriptor (the terminal, a pipe or a script file), that ends
// as at the end of the input once another descriptor (EndingSignals::endedFd) turns readable: while the run waits
// for a line, and between any two lines of a script. Main thread only.

#include <streambuf>
#include <string>

namespace app {

class LineInput : public std::streambuf {
 public:
  // Reads `fd`, closing it when `owned`.
  LineInput(int fd, int endFd, bool owned);
  ~LineInput() override;
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

 protected:
  int_type underflow() override;

 private:
  bool ended() const;
  // Reads what comes next into pending_; false at the input's end, on an error or once ended.
  bool readMore();

  int fd_;
  int endFd_;
  bool owned_;
  bool atEnd_ = false;
  std::string pending_;
  std::string line_;
};

}  // namespace app
