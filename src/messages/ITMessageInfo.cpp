#include "messages/ITMessageInfo.h"

#include "net/ITModelTable.h"

const ITModelTable& ITMessageInfo::table() {
  using T = ITMessageInfo;
  static const auto table = ITModelTable::of<T>(
      field("id", &T::messageId), field("fromId", &T::fromId), field("toId", &T::toId), field("type", &T::type),
      field("isRead", &T::isRead), field("content", &T::content), field("status", &T::status), field("time", &T::time),
      field("fromUser", &T::fromUser), field("appointmentId", &T::appointmentId), field("inviteId", &T::inviteId),
      field("invitePublisher", &T::invitePublisher), field("startUser", &T::startUser),
      field("startTime", &T::startTime), field("endTime", &T::endTime), field("sellerId", &T::sellerId));
  return table;
}
