/*
 * Checks how ITUrlManager builds its addresses. Scheme, host and ports come from the settings the
 * TestApp is built with, and fixed ports are used when none are set. A call address is the server
 * URL followed by the service, the method and the percent-encoded JSON params. When the service or
 * method is blank, a fixed error marker is returned instead of an address.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/ITUrlManager.h"
#include "support/TestApp.h"

using testing_support::TestApp;

TEST(UrlManager, TheServerAddressComesFromTheSettingsWithTheFixedPortsAsDefaults) {
  TestApp plain;
  // With no settings given, the call address uses port 8080 and already ends in the query mark, so
  // parameters can be appended straight after it.
  EXPECT_EQ(ITUrlManager::serverURL(), "http://appserver.invalid:8080/api.do?");
  EXPECT_EQ(ITUrlManager::webHostURL(), "http://appserver.invalid:8888");
  EXPECT_EQ(ITUrlManager::shareHostURL(), "http://appserver.invalid:9999");
}

TEST(UrlManager, SettingsMoveTheServer) {
  TestApp t({{"server.scheme", "https"},
             {"server.host", "api.example.test"},
             {"server.port", "443"},
             {"server.webPort", "8443"},
             {"server.sharePort", "9443"}});
  EXPECT_EQ(ITUrlManager::serverURL(), "https://api.example.test:443/api.do?");
  EXPECT_EQ(ITUrlManager::hostURL(), "https://api.example.test:443");
  EXPECT_EQ(ITUrlManager::webHostURL(), "https://api.example.test:8443");
  EXPECT_EQ(ITUrlManager::shareHostURL(), "https://api.example.test:9443");
}

TEST(UrlManager, BuildsTheCallAddressOrTheRequestErrorForBlankNames) {
  TestApp t;
  std::string base = ITUrlManager::serverURL();
  // The params object is serialized to JSON and percent-encoded: the braces, quotes, colon and the
  // space inside the value each become a %XX escape.
  EXPECT_EQ(ITUrlManager::urlwithModuleName(base, "userService", "login", {{"mobile", "138 0"}}),
            base + "service=userService&method=login&params=%7B%22mobile%22%3A%22138%200%22%7D");
  // An empty method, a method made only of whitespace and line breaks, and an empty service each
  // count as blank.
  const std::pair<std::string, std::string> blanks[] = {{"userService", ""}, {"userService", " \r\n"}, {"", "login"}};
  for (const auto& [service, method] : blanks) {
    EXPECT_EQ(ITUrlManager::urlwithModuleName(base, service, method, nlohmann::json::object()),
              ">>>>>>>>>>>>>>>>>>>request error<<<<<<<<<<<<<<<<<<<");
  }
  // Besides returning the marker string, a blank name also writes the error to the log.
  EXPECT_NE(t.logText().find("request error"), std::string::npos);
}
