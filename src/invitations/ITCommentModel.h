#pragma once
// One comment: an invitation message or a reply ("INVITE"), or an evaluation of a venue ("SITE"), a person ("USER")
// or in a salon ("SALON"). Scores are decimal texts of 0 to 100 points. A plain value; any thread.

#include <string>

#include "accounts/ITUser.h"
#include "net/ITBaseModel.h"

struct ITCommentModel : ITBaseModel {
  std::string fromId;
  std::string toId;
  std::string type;
  std::string attitudeScore;
  std::string punctualScore;
  std::string contentScore;
  std::string score;
  std::string parentId;
  std::string time;
  std::string serviceScore;
  std::string environmentScore;
  std::string trafficScore;
  std::string count;
  std::string content;
  ITUser fromUser;
  ITUser toUser;
  std::string commentId;  // "id" on the wire

  static const ITModelTable& table();
};

// The comment kinds, as the wire spells them.
namespace ITCommentType {
inline constexpr const char* kInvite = "INVITE";
inline constexpr const char* kSite = "SITE";
inline constexpr const char* kUser = "USER";
inline constexpr const char* kSalon = "SALON";
}  // namespace ITCommentType
