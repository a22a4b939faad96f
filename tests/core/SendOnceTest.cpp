#include <gtest/gtest.h>

#include <chrono>

#include "core/SendOnce.h"

using namespace std::chrono_literals;

// A page sends its form or its money once: a second tap while the request is out, or while the success toast shows
// (a toast the page waits for before it goes on), reaches nothing.
TEST(SendOnce, TwoTapsDuringTheRequestAndTwoDuringTheSuccessToastReachTheServerOnce) {
  std::vector<send_once_test::Case> cases;
  for (auto list : {send_once_test::accountCases, send_once_test::walletCases, send_once_test::invitationCases,
                    send_once_test::appointmentCases, send_once_test::salonCases, send_once_test::profileCases}) {
    for (auto& c : list()) cases.push_back(std::move(c));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto session = c.start();
    ASSERT_TRUE(session);
    auto& h = session->harness();
    session->send();
    session->send();
    h.runUntilIdle();
    EXPECT_EQ(session->sent(), 1u) << "the first tap sends\n" << h.screen();
    session->send();
    session->send();
    h.runUntilIdle();
    h.letPass(5s);
    h.settle();
    EXPECT_EQ(session->sent(), 1u) << h.screen();
  }
}
