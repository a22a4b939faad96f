#pragma once
// The push router and keeper of the unread-message count: every push and every internal badge event is posted as
// messages::kMessageInfoEvent, filtered by addressee and turned into the badge, message-list and auction events
// (their names and payloads: messages/MessageEvents.h); the count lives in the user default "MessageNumber" and never
// goes below 0. One instance per run; main thread.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/NotificationCenter.h"

class ITMessageNotificationManager {
 public:
  static std::shared_ptr<ITMessageNotificationManager> shareInstance();
  ~ITMessageNotificationManager();

  // Posts messages::kMessageInfoEvent with the payload or event as user information.
  void postMessageNotification(const nlohmann::json& payload);
  void addMessageNotification(const void* observer, plat::NotificationCenter::Handler selector);
  // Routes every messages::kMessageInfoEvent from now on.
  void handlerMessageNofification();
  // The addressee filter; passes what it accepts to handlerMessage.
  void messagePush(const plat::Notification& notification);
  void handlerMessage(const plat::Notification& notification);

  void saveMessageNumber(int64_t number);
  int64_t getMessageNumber();
  // Replaces the count (it is not increased).
  void messageNumberAddWithNumber(int64_t number);
  // Lowers a count above 0 by the number.
  void messageNumberDeleteWithNumber(int64_t number);
  void messageNumberReset();
};
