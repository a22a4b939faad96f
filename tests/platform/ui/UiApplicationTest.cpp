/*
 * Tests the shared application's address opening and icon badge, the delegate callbacks for
 * notification registration, and web view loading against a local HTTP server. Each test opens a
 * `testing_support::TestContext`, and replies that the code queues on the main loop only arrive
 * after `t.runUntilIdle()`. Recorder delegates turn every callback into a line in a log, so the
 * test can compare the order of the calls.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/WebView.h"

using namespace std::chrono_literals;
using namespace plat;

namespace {

class Delegate : public ApplicationDelegate {
 public:
  // One entry per callback, in the order the application made them.
  std::vector<std::string> log;
  bool didFinishLaunching(UiApplication&, const nlohmann::json& options) override {
    log.push_back("launch " + options.dump());
    return true;
  }
  void didRegisterUserNotificationSettings(UiApplication&, int types) override {
    log.push_back("settings " + std::to_string(types));
  }
  void didRegisterForRemoteNotifications(UiApplication&, const std::string& token) override {
    // Logs the token's length rather than its bytes, so the expectation does not depend on the
    // token's content.
    log.push_back("token " + std::to_string(token.size()));
  }
  void didFailToRegisterForRemoteNotifications(UiApplication&, const std::string& error) override {
    log.push_back("failed " + error);
  }
};

TEST(Application, OpensOnlyAddressesOfInstalledApps) {
  testing_support::TestContext t;
  auto& app = UiApplication::shared();
  EXPECT_FALSE(app.canOpenURL("weixin://"));
  // A failed open is not recorded, which is why `openedURLs` below holds a single entry.
  EXPECT_FALSE(app.openURL("weixin://"));
  app.setSchemeInstalled("weixin", true);
  EXPECT_TRUE(app.canOpenURL("weixin://"));
  // This scheme opens without `setSchemeInstalled`, and only `openURL` records an address; the
  // earlier `canOpenURL` call does not.
  EXPECT_TRUE(app.openURL("telprompt://4008000000"));
  EXPECT_FALSE(app.canOpenURL("no scheme"));
  EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"telprompt://4008000000"}));
  app.setApplicationIconBadgeNumber(-3);
  // A negative badge number is stored as 0.
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
}

TEST(Application, RemoteNotificationRegistrationAnswersOnTheMainLoop) {
  testing_support::TestContext t;
  auto& app = UiApplication::shared();
  auto delegate = std::make_shared<Delegate>();
  app.setDelegate(delegate);
  app.launch({{"key", 1}});
  // The three flags combine to 7, as the "settings 7" entry below expects.
  app.registerUserNotificationSettings(kNotificationTypeBadge | kNotificationTypeSound | kNotificationTypeAlert);
  app.registerForRemoteNotifications();
  // Only the launch has been logged so far; the settings and token replies wait for the main loop.
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"launch {\"key\":1}"}));
  t.runUntilIdle();
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"launch {\"key\":1}", "settings 7", "token 32"}));
  // With a failure set, the next registration answers through the failure callback and leaves the
  // application unregistered.
  app.setRemoteNotificationFailure("no network");
  app.registerForRemoteNotifications();
  t.runUntilIdle();
  EXPECT_EQ(delegate->log.back(), "failed no network");
  EXPECT_FALSE(app.isRegisteredForRemoteNotifications());
}

class WebRecorder : public WebViewDelegate {
 public:
  std::vector<std::string> log;
  void didStartLoad(WebView&) override { log.push_back("start"); }
  void didFinishLoad(WebView& w) override { log.push_back("finish " + w.pageTitle()); }
  void didFailLoad(WebView&, const std::string&) override { log.push_back("fail"); }
};

TEST(Web, LoadsOverHttpAndReportsFinishOrFailure) {
  testing_support::TestContext t;
  httplib::Server server;
  server.Get("/agreement", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><head><title>协议详情</title></head><body><p>条款</p></body></html>", "text/html");
  });
  // Binding to any port returns the port it picked, and the requests below are built from it.
  int port = server.bind_to_any_port("127.0.0.1");
  // `listen_after_bind` blocks, so it runs on its own thread; the loop below waits until the
  // server accepts requests.
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  auto recorder = std::make_shared<WebRecorder>();
  auto web = std::make_shared<WebView>(Rect(0, 0, 375, 600));
  web->setDelegate(recorder);
  web->loadRequest("http://127.0.0.1:" + std::to_string(port) + "/agreement");
  // The load is asynchronous: it is still running here, and the delegate hears of it only when the
  // loop runs.
  EXPECT_TRUE(web->isLoading());
  t.runUntilIdle();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"start", "finish 协议详情"}));
  EXPECT_EQ(web->statusCode(), 200);
  EXPECT_NE(web->pageText().find("条款"), std::string::npos);

  recorder->log.clear();
  // A file address fails, and the delegate still hears a start before the failure.
  web->loadRequest("file:///etc/passwd");
  t.runUntilIdle();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"start", "fail"}));

  // Stopping and joining the server before the third load leaves nothing listening on the port, so
  // the same address that loaded before now fails.
  server.stop();
  serving.join();
  recorder->log.clear();
  web->loadRequest("http://127.0.0.1:" + std::to_string(port) + "/agreement");
  t.runUntilIdle();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"start", "fail"}));
}

}  // namespace
