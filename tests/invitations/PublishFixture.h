#pragma once
// A logged-in user (u-1) at home with the default city, a photo library of three pictures, the fake server's
// merchant list, and the driving steps the publishing page tests share.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITNavigationController.h"
#include "core/ITWindowUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"
#include "support/PictureFolder.h"

namespace publish_test {

// The time literals of the fixture's tests, without a using-directive in a header.
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// Five merchants: 1234 m, 850 m, and three more.
inline std::string merchantsReply() {
  return R"({"code":"SUCCESS","result":{"pageModel":{"pageNo":"1","totalSize":"5","pageSize":"20"},"list":[
    {"sellerId":"m-1","sellerName":"一号茶馆","sellerScore":"80","distance":"1234"},
    {"sellerId":"m-2","sellerName":"二号咖啡","sellerScore":"60","distance":"850"},
    {"sellerId":"m-3","sellerName":"三号书吧"},{"sellerId":"m-4","sellerName":"四号餐厅"},
    {"sellerId":"m-5","sellerName":"五号会所"}]}})";
}

struct PublishApp {
  PublishApp() : photos("itpublishphotos-", 3), app(photos.settings()) {
    ITUser user;
    user.userId = "u-1";
    user.token = "tok-1";
    user.userName = "陈冉";
    EXPECT_TRUE(app.logIn(user));
    app.server.reply("sellerService", "getSellerList", merchantsReply());
    app.launch();
  }

  ITNavigationController* nav() {
    return dynamic_cast<ITNavigationController*>(ITWindowUtil::getKeyWindow()->rootViewController().get());
  }
  void push(const std::shared_ptr<plat::ViewController>& page) {
    nav()->pushViewController(page, false);
    app.driver.settle();
  }
  plat::ViewController* top() { return nav()->topViewController(); }
  void type(const std::string& field, const std::string& text) {
    ASSERT_TRUE(app.driver.type(field, text)) << app.driver.lastError() << "\n" << app.screen();
  }
  // By identifier ("selectShopBtn[1]" for the second of several) or by the shown title.
  bool selected(const std::string& reference) {
    std::string name = reference;
    size_t index = 0;
    if (const size_t open = reference.find('['); open != std::string::npos) {
      name = reference.substr(0, open);
      index = std::stoul(reference.substr(open + 1));
    }
    auto all = app.driver.findAll(name);
    plat::View* view = index < all.size() ? all[index] : app.driver.findText(name);
    auto* button = dynamic_cast<plat::Button*>(view);
    return button && button->isSelected();
  }
  std::string toast() const { return testing_support::toastLine(app.screen()); }
  bool toastSays(const std::string& key) const {
    return toast().find(std::string("\"").append(plat::localized(key)).append("\"")) != std::string::npos;
  }
  // Lets a toast go by.
  void afterToast() { app.driver.advance(3s); }
  // The theme step's first photo slot, 从相册选择, the photos named and 完成, with the uploads they start settled.
  // False, with the reason in the test's output, when the album could not be opened.
  [[nodiscard]] bool pickFromAlbum(const std::vector<const char*>& names) {
    app.tap("addImageViewZero");
    if (!app.driver.answerAlert("从相册选择")) {
      ADD_FAILURE() << app.driver.lastError() << app.screen();
      return false;
    }
    app.driver.settle();
    for (const char* name : names) app.tap(name);
    app.tap("doneBtn");
    app.driver.runUntilIdle();
    app.driver.settle();
    return true;
  }

  testing_support::PictureFolder photos;
  testing_support::AppHarness app;
};

}  // namespace publish_test
