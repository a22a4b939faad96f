#pragma once
// What the two share sheets have in common: the social-sharing service's numbers of their targets, and the look of
// a sheet's button. Main thread only.

#include <memory>

#include "platform/ui/Button.h"

namespace accounts::share_sheet {

enum Target : int {
  kQQZone = 6,
  kWeChatFriend = 22,
  kWeChatTimeline = 23,
  kQQFriend = 24,
};

std::shared_ptr<plat::Button> makeButton(const char* identifier, const char* title, const plat::Rect& frame);

}  // namespace accounts::share_sheet
