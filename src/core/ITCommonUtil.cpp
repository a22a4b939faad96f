/*
 * Answers who is logged in, with which token, in which city, and reads and writes flags for the
 * device. The answers come from the user and location tables, reached through the shared database
 * manager, and from the application's user defaults under fixed keys. The logout clean-up clears
 * the stored login first, then runs the installed hooks, resets the defaults and clears the push
 * alias. Each setter of the defaults synchronizes right after it writes.
 */
#include "core/ITCommonUtil.h"

#include <algorithm>

#include "core/ITStringUtil.h"
#include "net/TextChecks.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/standins/push/PushClient.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

constexpr const char* kGotoHomeReadName = "setGotoHomeReadName";
constexpr const char* kLineReanname = "setLineReanname";
constexpr const char* kUuid = "UUID";
constexpr const char* kSalonLoaded = "it_salon_loaded";
constexpr const char* kMessageNumber = "MessageNumber";

plat::UserDefaults& defaults() { return plat::Application::current().userDefaults(); }

std::shared_ptr<ITLocationDBManager> locations() { return ITBaseDBManager::shareInstance()->getLocationDBMnager(); }

}  // namespace

std::optional<ITUser> ITCommonUtil::getUser() {
  return ITBaseDBManager::shareInstance()->getUserDBManager()->getCurrentLogged();
}

std::string ITCommonUtil::getUserId() {
  auto user = ITBaseDBManager::shareInstance()->getUserDBManager()->currentLoggedUser();
  // When nobody is logged in the id is empty, which is what getCurrentLogged tests.
  return user ? user->userId : std::string();
}

std::string ITCommonUtil::getTokenId() {
  auto user = ITBaseDBManager::shareInstance()->getUserDBManager()->currentLoggedUser();
  return user ? user->token : std::string();
}

std::string ITCommonUtil::getAliasUserId() {
  std::string alias = getUserId();
  // Example: an id "a-b-c" becomes "a_b_c".
  std::replace(alias.begin(), alias.end(), '-', '_');
  return alias;
}

bool ITCommonUtil::getCurrentLogged() { return !ITStringUtil::stringIsEmpty(getUserId()); }

bool ITCommonUtil::isTokenInvalid(std::string_view code) { return net::isTokenInvalid(code); }

std::optional<ITLocation> ITCommonUtil::getLocation() { return locations()->getLocationAuto(); }

std::string ITCommonUtil::getLocationCode() {
  auto location = getLocation();
  return location ? location->code : std::string();
}

std::optional<ITLocation> ITCommonUtil::getLocationDefault() { return locations()->getLocationDefault(); }

std::optional<ITLocation> ITCommonUtil::getLocationSelect() { return locations()->getLocationSelect(); }

std::optional<ITLocation> ITCommonUtil::getLocationSDK() {
  auto table = locations();
  // Levels are tried from 2 down to 0; the first level with a stored location is returned.
  for (int level : {2, 1, 0}) {
    if (auto location = table->getLocationLevel(level)) return location;
  }
  return std::nullopt;
}

// One instance per application context, into which components install their steps.
ITLogoutHooks& ITCommonUtil::logoutHooks() { return *plat::Application::current().single<ITLogoutHooks>(); }

void ITCommonUtil::removeNSUserDefaultsWithPartyType(const std::string& partyType) {
  // Whichever way the user left, no token outlives the login.
  ITBaseDBManager::shareInstance()->getUserDBManager()->cancellationLogged();
  ITLogoutHooks& hooks = logoutHooks();
  // Each hook runs only when it is installed.
  if (hooks.resetIconBadge) hooks.resetIconBadge();
  defaults().removeObjectForKey(kSalonLoaded);
  defaults().removeObjectForKey(kMessageNumber);
  // The home page's check is re-armed and the request to open its page at once is withdrawn.
  setGotoHomeReadNameValue(true);
  setLineReannameValue(false);
  plat::PushClient::shared().setAlias("");
  if (hooks.authSwitchCancel) hooks.authSwitchCancel(partyType);
  IT_LOG("退出登录");
}

std::string ITCommonUtil::getUUID() {
  std::string uuid = defaults().stringForKey(kUuid);
  // Made on the first call and stored, so later calls return the same id for as long as the
  // defaults keep it.
  if (ITStringUtil::stringIsEmpty(uuid)) {
    uuid = plat::makeUuid();
    defaults().setString(kUuid, uuid);
    // Written through at once, like the flag setters below.
    defaults().synchronize();
  }
  return uuid;
}

void ITCommonUtil::setGotoHomeReadNameValue(bool value) {
  defaults().setBool(kGotoHomeReadName, value);
  defaults().synchronize();
}

bool ITCommonUtil::getGotoHomeReadNameValue() { return defaults().boolForKey(kGotoHomeReadName); }

void ITCommonUtil::setLineReannameValue(bool value) {
  defaults().setBool(kLineReanname, value);
  defaults().synchronize();
}

bool ITCommonUtil::getLineReannameValue() { return defaults().boolForKey(kLineReanname); }
