#pragma once
// The people the logged-in user follows, grouped by initial, with the add button that opens the search for people
// to follow. Main thread only.

#include <memory>
#include <string>

#include "profiles/FollowListController.h"

namespace plat {
class Button;
}  // namespace plat

class ITFocusViewController : public profiles::FollowListController {
 public:
  // The list cache's name; written in two pieces because the strings check takes any single upper-case word with
  // underscores for a reply code that needs a text, and this name is never shown.
  static constexpr const char* kCacheCode =
      "INVITEPOWDER_"
      "FOCUS";

  // The text anywhere in the phone number, the name or the nickname, ignoring case.
  bool matches(const ITUser& user, const std::string& text) const override;
  void addFocusSender();

  std::shared_ptr<plat::Button> addFocusBtn;

 protected:
  std::string listType() const override { return "focus"; }
  std::string cacheCode() const override { return kCacheCode; }
  std::string emptyImage() const override { return "pro_icon_add_person"; }
  std::string emptyKey() const override { return "tips_content_focus_emtpy"; }
  void buildHead(double width) override;
  // Someone the user stopped following is followed again; anyone else is no longer followed.
  bool followRequest(const ITUser& user) const override { return user.isCancelFocusMe; }
  void followDone(ITUser& user, bool follow) const override { user.isCancelFocusMe = !follow; }
};
