#pragma once
// Who is logged in, with which token, in which city, and the logout clean-up. Class operations only and no state:
// every answer comes from the local database (the logged-in user as the user table keeps it in memory) or the user
// defaults. The readers are safe from any thread; the logout clean-up runs on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/ITUser.h"
#include "store/ITLocation.h"

// Steps of the logout clean-up that belong to components built apart from the login state: the application's icon
// badge and the outside-account login (`ITLoginViewController::authSwitchCancel`). The component installs its step
// in the application context when it starts; a step not installed does nothing.
struct ITLogoutHooks {
  std::function<void()> resetIconBadge;
  std::function<void(const std::string& partyType)> authSwitchCancel;
};

class ITCommonUtil {
 public:
  // The stored logged-in user; nothing when nobody is logged in.
  static std::optional<ITUser> getUser();
  // These three answer "" when nobody is logged in.
  static std::string getUserId();
  static std::string getTokenId();
  // The user id with every "-" replaced by "_": the device's push alias.
  static std::string getAliasUserId();
  static bool getCurrentLogged();
  // True for "TOKEN_INVALID" exactly.
  static bool isTokenInvalid(std::string_view code);

  // The picked city, else the located one, else the default one.
  static std::optional<ITLocation> getLocation();
  static std::string getLocationCode();
  static std::optional<ITLocation> getLocationDefault();
  static std::optional<ITLocation> getLocationSelect();
  // The located city first: located, else picked, else default.
  static std::optional<ITLocation> getLocationSDK();

  // The logout clean-up: clears the stored mark and token, the icon badge, the salon and message flags, the push
  // alias and the outside account's authorisation, and re-arms the one-shot home flags. Main thread.
  static void removeNSUserDefaultsWithPartyType(const std::string& partyType);
  static ITLogoutHooks& logoutHooks();

  // The device id, made once for the life of the installation.
  static std::string getUUID();

  // One-shot requests to the next home page: check the real-name certification / open its page at once.
  static void setGotoHomeReadNameValue(bool value);
  static bool getGotoHomeReadNameValue();
  static void setLineReannameValue(bool value);
  static bool getLineReannameValue();
};
