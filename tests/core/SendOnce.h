#pragma once
// The pages that send a form or money, each as a user fills and sends it, for the one table test that taps each
// send twice while its request is out and twice while its success toast shows: the server must see it once. Each
// subsystem's cases live in a file of their own (SendOnce<Subsystem>.cpp) and are listed by the test.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/AppHarness.h"

namespace send_once_test {

// One page with its form filled, on a harness of its own.
class Session {
 public:
  virtual ~Session() = default;
  virtual testing_support::AppHarness& harness() = 0;
  // One tap on the page's send (and whatever confirmation it asks), as far as the screen lets the user: a tap that
  // something covers, or a confirmation that does not show, is no failure here. Never settles or moves the clock.
  virtual void send() = 0;
  // How many of the sent calls have reached the server.
  virtual std::size_t sent() = 0;
};

struct Case {
  std::string what;
  // Answers the server will give, the user logged in, the page opened and its form filled, settled.
  std::function<std::unique_ptr<Session>()> start;
};

std::vector<Case> accountCases();
std::vector<Case> walletCases();
std::vector<Case> invitationCases();
std::vector<Case> appointmentCases();
std::vector<Case> salonCases();
std::vector<Case> profileCases();

}  // namespace send_once_test
