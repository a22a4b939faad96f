#include "support/AppHarness.h"

#include "accounts/ITUser.h"
#include "core/AppDelegate.h"
#include "platform/ui/UiApplication.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace testing_support {

AppHarness::AppHarness(std::map<std::string, std::string> settings)
    : test(std::move(settings)), server(test.startServer()) {}

AppHarness::~AppHarness() = default;

bool AppHarness::launch(const nlohmann::json& launchOptions) {
  delegate = std::make_shared<AppDelegate>();
  auto& ui = plat::UiApplication::shared();
  ui.setDelegate(delegate);
  bool launched = ui.launch(launchOptions);
  driver.runUntilIdle();
  return launched;
}

void AppHarness::storeLoggedInUser(const std::string& userId, const std::string& token) {
  auto database = ITBaseDBManager::shareInstance();
  database->open();
  ITUser user;
  user.userId = userId;
  user.token = token;
  user.userName = "林晓";
  user.currentLogged = std::string(kCurrentLoggedMark);
  database->getUserDBManager()->adduser(user);
}

}  // namespace testing_support
