#include "accounts/ITLoginViewController.h"

#include "core/ITStringUtil.h"
#include "core/ITWindowUtil.h"
#include "platform/standins/share/SocialShare.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

void ITLoginViewController::authSwitchCancel(const std::string& partyType) {
  if (ITStringUtil::stringIsEmpty(partyType)) return;
  int platform = plat::kSharePlatformSinaWeibo;
  if (partyType == "QQ") {
    platform = plat::kSharePlatformQZone;
  } else if (partyType == "WEIXIN") {
    platform = plat::kSharePlatformWeChatSession;
  }
  plat::SocialShare::shared().cancelAuthWithType(platform);
}

bool ITLoginViewController::storeLoggedInUser(ITUser user) {
  user.currentLogged = std::string(kCurrentLoggedMark);
  return ITBaseDBManager::shareInstance()->getUserDBManager()->adduser(user);
}

bool ITLoginViewController::logInWithUser(ITUser user, bool animated) {
  if (!storeLoggedInUser(std::move(user))) return false;
  ITWindowUtil::windowToHomeWithAnimate(animated);
  return true;
}
