// The demo's SMS gateway: each text goes to the receiver registered, and a receiver replaced or cleared is done with
// once the call that replaced it returns, even when a text was being handed to it meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "DemoSms.h"

namespace {

TEST(DemoSmsGateway, ClearingTheReceiverWaitsForTheHandOverUnderWay) {
  demo::SmsGateway gateway;
  std::promise<void> entered;
  std::atomic<bool> cleared{false};
  bool clearedDuringHandOver = true;
  std::vector<std::string> received;
  gateway.setReceiver([&](const std::string& cellphone, const std::string& text) {
    received.push_back(cellphone + " " + text);
    entered.set_value();
    // Every chance for the clearing call to return while this hand-over still runs; it must not.
    for (int i = 0; i < 10000 && !cleared.load(); ++i) std::this_thread::yield();
    clearedDuringHandOver = cleared.load();
  });
  std::thread sender([&] { gateway.send("13900139001", "验证码 123456"); });
  entered.get_future().wait();
  std::thread clearer([&] {
    gateway.setReceiver(nullptr);
    cleared = true;
  });
  clearer.join();
  sender.join();
  EXPECT_FALSE(clearedDuringHandOver);
  EXPECT_EQ(received, std::vector<std::string>{"13900139001 验证码 123456"});

  gateway.send("13900139001", "验证码 654321");
  EXPECT_EQ(received.size(), 1u) << "nothing reaches a cleared receiver";
  EXPECT_EQ(gateway.lastCodeTo("13900139001"), "654321") << "the outbox keeps every text";
}

}  // namespace
