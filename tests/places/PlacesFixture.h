#pragma once
// A logged-in user on a navigation stack with a plain root page, against the fake server: the ground of the meeting
// place pages' tests. Helpers answer calls, read what the server received, and drive the screens as a user.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "store/ITBaseDBManager.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace places_test {

using nlohmann::json;
// The time literals of the fixture's tests, without a using-directive in a header.
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

inline json page(const std::vector<json>& list, int pageNo, int totalSize) {
  return testing_support::listPage(list, pageNo, totalSize);
}

inline json merchant(int n, const std::string& lat = "22.53", const std::string& lon = "113.95", bool logo = true) {
  json m = {{"sellerId", "m-" + std::to_string(n)},
            {"sellerName", "商家" + std::to_string(n)},
            {"sellerScore", "80"},
            {"distance", std::to_string(100 * n)},
            {"latitude", lat},
            {"longitude", lon}};
  m["logoImages"] = logo ? json::array({{{"imageName", "logo" + std::to_string(n) + ".jpg"}}}) : json::array();
  return m;
}

class PlacesFixture : public ::testing::Test {
 protected:
  PlacesFixture() {
    h.openPage();
    ITBaseDBManager::shareInstance()->open();
    h.logIn("u-1", "tok-1");
  }

  void reply(const std::string& service, const std::string& method, const json& result,
             const std::string& code = "SUCCESS", const std::string& msg = "") {
    testing_support::answer(h.server, service, method, result, code, msg);
  }
  std::vector<json> sent(const std::string& service, const std::string& method) {
    return testing_support::sent(h.server, service, method);
  }
  void push(std::shared_ptr<plat::ViewController> page) {
    h.nav->pushViewController(std::move(page), false);
    h.settle();
  }
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  bool toasted(const std::string& key) { return shows(plat::localized(key)); }
  std::string labelText(const std::string& identifier) {
    auto* l = dynamic_cast<plat::Label*>(h.driver.findAny(identifier));
    return l ? l->text() : "(none)";
  }
  plat::ViewController* top() { return h.nav->topViewController(); }

  testing_support::AppHarness h;
};

}  // namespace places_test
