#pragma once
// A logged-in user at home, a photo library of three pictures, and the driving steps the certification and
// visibility page tests share.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITNavigationController.h"
#include "core/ITWindowUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"
#include "support/PictureFolder.h"

namespace cert_test {

// The time literals of the fixture's tests, without a using-directive in a header.
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

inline ITUser sampleUser() {
  ITUser user;
  user.userId = "u-1";
  user.token = "tok-1";
  user.userName = "陈冉";
  user.sex = "FEMALE";
  user.birthday = "2000-01-20 00:00:00";
  user.referrer = "13800138001";
  user.permissionType = "";
  user.currentLogged = std::string(kCurrentLoggedMark);
  return user;
}

struct CertApp {
  explicit CertApp(const ITUser& user = sampleUser()) : photos("itcertphotos-", 3), app(photos.settings()) {
    EXPECT_TRUE(app.logIn(user));
    app.launch();
  }

  ITNavigationController* nav() {
    return dynamic_cast<ITNavigationController*>(ITWindowUtil::getKeyWindow()->rootViewController().get());
  }
  void push(const std::shared_ptr<plat::ViewController>& page) {
    nav()->pushViewController(page, false);
    app.driver.runUntilIdle();
  }
  // Taps the picture, chooses the library in the sheet and picks the photo.
  void pickFromLibrary(const std::string& picture, const std::string& photo = "a.png") {
    ASSERT_TRUE(app.driver.tap(picture)) << app.driver.lastError();
    ASSERT_TRUE(app.driver.answerAlert("从相册选择")) << app.driver.lastError() << app.screen();
    app.driver.advance(1s);
    ASSERT_TRUE(app.driver.tap(photo)) << app.driver.lastError() << app.screen();
    app.driver.advance(1s);
  }
  void type(const std::string& field, const std::string& text) {
    ASSERT_TRUE(app.driver.type(field, text)) << app.driver.lastError();
  }
  // The toast line of the screen, or "".
  std::string toast() const { return testing_support::toastLine(app.screen()); }
  // The toast shows the key's text from the strings table, or the key itself where the table has none.
  bool toastSays(const std::string& key) const {
    return toast().find("\"" + plat::localized(key) + "\"") != std::string::npos;
  }
  plat::ViewController* top() { return nav()->topViewController(); }
  std::optional<ITUser> storedUser(const std::string& id = "u-1") {
    return ITBaseDBManager::shareInstance()->getUserDBManager()->getUserById(id);
  }

  testing_support::PictureFolder photos;
  testing_support::AppHarness app;
};

}  // namespace cert_test
