#include "invitations/ITkeepanappointmentBaseModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITkeepanappointmentBaseModel::table() {
  using T = ITkeepanappointmentBaseModel;
  static const auto table = ITModelTable::of<T>(
      field("userId", &T::userId), field("type", &T::type), field("inviteTitie", &T::inviteTitie),
      field("startTime", &T::startTime), field("endTime", &T::endTime), field("bidEndTime", &T::bidEndTime),
      field("status", &T::status), field("pattern", &T::pattern), field("code", &T::code),
      field("sellerId", &T::sellerId), field("count", &T::count), field("inviteCount", &T::inviteCount),
      field("enabled", &T::enabled), field("userRequirements", &T::userRequirements), field("isOK", &T::isOK),
      field("isAreEligible", &T::isAreEligible), field("isEvaluate", &T::isEvaluate),
      field("isHeDecided", &T::isHeDecided), field("systemTime", &T::systemTime),
      field("inviteImages", &T::inviteImages), field("auctionStatus", &T::auctionStatus),
      field("allowBidding", &T::allowBidding), field("inviteMessageCount", &T::inviteMessageCount),
      field("isRealName", &T::isRealName), field("isOut", &T::isOut), field("versionType", &T::versionType),
      field("invitePassword", &T::invitePassword), field("isPassword", &T::isPassword));
  return table;
}
