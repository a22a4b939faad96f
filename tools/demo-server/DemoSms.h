#pragma once
// The demo's stand-in for the operator's SMS gateway: the last kKeptTexts texts the server sent, kept in order (the
// outbox the tests read; a demo that runs for days keeps no more), and each handed to the receiver registered (the
// simulator's phone) as it is sent. Any thread.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

class SmsGateway {
 public:
  // Gets the number and the text of each SMS sent from here on; runs on the sending server thread, under the world's
  // call lock, so it must not call the server.
  using Receiver = std::function<void(const std::string& cellphone, const std::string& text)>;

  static constexpr size_t kKeptTexts = 1000;

  void send(const std::string& cellphone, const std::string& text);
  // Returns once no hand-over to the receiver it replaces runs any more, so that what that receiver reaches may go.
  void setReceiver(Receiver receiver);
  // The texts sent to the number that the outbox still keeps, oldest first.
  std::vector<std::string> sentTo(const std::string& cellphone) const;
  // The code in the last text sent to the number (its first run of six digits); "" when none.
  std::string lastCodeTo(const std::string& cellphone) const;

 private:
  struct Sent {
    std::string cellphone, text;
  };
  mutable std::mutex mutex_;
  // Held through each hand-over, from reading the receiver to its return.
  std::mutex handOver_;
  std::deque<Sent> outbox_;
  Receiver receiver_;
};

}  // namespace demo
