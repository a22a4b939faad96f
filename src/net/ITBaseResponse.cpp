#include "net/ITBaseResponse.h"

#include "core/ITCommonUtil.h"
#include "net/ITNotificationManager.h"

bool ITBaseResponse::isSuccessed() const {
  if (ITCommonUtil::isTokenInvalid(code)) {
    ITNotificationManager::shareInstance()->postTokenInvalidNotification();
    return false;
  }
  return code == "SUCCESS";
}
