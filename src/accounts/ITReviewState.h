#pragma once
// The review states of a certification as the server words them ("isAuditing" of a record, "realNameStatus" of a
// user), shared by every page that gates an action on a certification.

#include <string_view>

inline constexpr std::string_view kITReviewAudit = "audit";
inline constexpr std::string_view kITReviewNotPass = "notPass";
inline constexpr std::string_view kITReviewPass = "pass";

enum class ITReviewState {
  None,     // empty text or no record: never submitted
  Audit,    // submitted, under review
  NotPass,  // rejected; may be submitted again
  Pass,     // approved
  Other,    // a word the client does not know; pages decide how to treat it
};

constexpr ITReviewState ITReviewStateOf(std::string_view isAuditing) {
  if (isAuditing.empty()) return ITReviewState::None;
  if (isAuditing == kITReviewAudit) return ITReviewState::Audit;
  if (isAuditing == kITReviewNotPass) return ITReviewState::NotPass;
  if (isAuditing == kITReviewPass) return ITReviewState::Pass;
  return ITReviewState::Other;
}
