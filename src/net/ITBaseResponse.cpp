#include "net/ITBaseResponse.h"

#include "net/ITNotificationManager.h"

bool ITBaseResponse::isSuccessed() const {
  if (code == "TOKEN_INVALID") {
    ITNotificationManager::shareInstance()->postTokenInvalidNotification();
    return false;
  }
  return code == "SUCCESS";
}
