/*
 * Gives the comment model its wire mapping, which is built once, on first use.
 */
#include "invitations/ITCommentModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITCommentModel::table() {
  using T = ITCommentModel;
  // The two users map as nested user records; every other field is a text under its own name,
  // apart from commentId.
  static const auto table = ITModelTable::of<T>(
      field("fromId", &T::fromId), field("toId", &T::toId), field("type", &T::type),
      field("attitudeScore", &T::attitudeScore), field("punctualScore", &T::punctualScore),
      field("contentScore", &T::contentScore), field("score", &T::score), field("parentId", &T::parentId),
      field("time", &T::time), field("serviceScore", &T::serviceScore), field("environmentScore", &T::environmentScore),
      field("trafficScore", &T::trafficScore), field("count", &T::count), field("content", &T::content),
      field("fromUser", &T::fromUser), field("toUser", &T::toUser), field("id", &T::commentId));
  return table;
}
