#include "accounts/ITLoginViewController.h"

#include "core/ITStringUtil.h"
#include "platform/standins/share/SocialShare.h"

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
