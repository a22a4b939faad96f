#include "net/ITBaseResponse.h"

#include "net/ITNotificationManager.h"
#include "net/TextChecks.h"

bool ITBaseResponse::isSuccessed() const {
  if (it_net::isTokenInvalid(code)) {
    ITNotificationManager::shareInstance()->postTokenInvalidNotification();
    return false;
  }
  return code == "SUCCESS";
}
