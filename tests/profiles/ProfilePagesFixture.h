#pragma once
// The logged-in user's profile pages on a navigation stack, driven as the user does: settling the screens, taps, a
// save's toast read before it goes, the texts of fields and labels, and what the fake server received. Each test
// file's app logs in, answers its calls and opens its page.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "profiles/ITIndustryModel.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace profiles_test {

// The signed-in user of the profile page tests.
inline constexpr const char* kMe = "u-1";

inline ITIndustryModel industry(const std::string& id, const std::string& name) {
  ITIndustryModel m;
  m.ids = id;
  m.name = name;
  return m;
}

// The signed-in user with every basic field filled so that the basic-information page saves.
inline ITUser completeUser() {
  ITUser u;
  u.userId = kMe;
  u.userName = "林晓";
  u.sex = "FEMALE";
  u.birthday = "1990-05-06 00:00:00";
  u.nativePlace = "江苏省 南京市";
  u.occupation = "设计师";
  u.portrait = "portrait.jpg";
  u.visitingCardId = "card.jpg";
  u.currentProfession = industry("pf-2", "行业2");
  u.interestedIndustry = {industry("4", "教育"), industry("9", "金融"), industry("12", "医疗")};
  u.realNameStatus = "pass";
  return u;
}

struct ProfileApp {
  explicit ProfileApp(std::map<std::string, std::string> settings = {}) : h(std::move(settings)) {}

  // Pushes the page on the stack and lets it load.
  template <class Page>
  Page* push(std::shared_ptr<Page> page) {
    h.nav->pushViewController(page, false);
    h.settle();
    return page.get();
  }
  // Lets a toast run its course and what follows it happen.
  void afterToast() {
    h.driver.runUntilIdle();
    h.driver.advance(std::chrono::seconds(3));
    h.driver.runUntilIdle();
    h.driver.advance(std::chrono::seconds(1));
    h.driver.runUntilIdle();
  }
  // Taps the save button; the toast it shows is read before it goes.
  std::string save() {
    EXPECT_TRUE(h.driver.tap("保存")) << h.driver.lastError();
    h.driver.runUntilIdle();
    return testing_support::toastLine(h.screen());
  }
  // The text of the field or label, "(none)" when there is neither.
  std::string text(const std::string& identifier) {
    if (auto* f = dynamic_cast<plat::TextField*>(h.driver.findAny(identifier))) return f->text();
    if (auto* l = dynamic_cast<plat::Label*>(h.driver.findAny(identifier))) return l->text();
    return "(none)";
  }
  std::vector<nlohmann::json> sent(const std::string& service, const std::string& method) {
    return testing_support::sent(h.server, service, method);
  }
  std::string toast() { return testing_support::toastLine(h.screen()); }
  plat::ViewController* top() { return h.driver.visibleController(); }

  testing_support::AppHarness h;
};

// Whether a screen line shows the text of a strings key.
inline bool shows(const std::string& line, const std::string& key) {
  return line.find(plat::localized(key)) != std::string::npos;
}

}  // namespace profiles_test
