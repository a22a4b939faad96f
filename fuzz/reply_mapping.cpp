// libFuzzer target: a reply text through the bounded parse and the mapper into the widest records the pages read (a
// page of invitations with their publishers, places and requirements; a user's home page; a page of evaluations),
// then written back and mapped again. Whatever the bytes, nothing crashes, and what is written back always reads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "invitations/ITCommentResp.h"
#include "invitations/ITMyInviteInfoResp.h"
#include "net/ITBaseModel.h"
#include "net/ITNotificationManager.h"
#include "profiles/ITUserInfoResp.h"

// The harness maps replies without an application around it: a reply saying the login expired tells no one.
std::shared_ptr<ITNotificationManager> ITNotificationManager::shareInstance() {
  static const std::shared_ptr<ITNotificationManager> silent(new ITNotificationManager());
  return silent;
}
void ITNotificationManager::postTokenInvalidNotification() {}

namespace {

template <class Reply>
void mapAndBack(std::string_view text) {
  const auto reply = ITModelMapper::map<Reply>(text);
  const std::string written = ITModelMapper::toJsonText(reply);
  // Read as text: where the whole nlohmann::json is known, a std::string would convert to it as well.
  const std::string_view writtenText(written);
  if (ITJsonDocument(writtenText).isEmpty()) __builtin_trap();
  ITModelMapper::map<Reply>(ITJsonDocument(writtenText));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mapAndBack<ITMyInviteInfoResp>(text);
  mapAndBack<ITUserInfoResp>(text);
  mapAndBack<ITCommentResp>(text);
  return 0;
}
