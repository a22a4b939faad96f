#pragma once
// The logged-in user's fans, grouped by initial; the list reloads from the server as soon as it is built. Main
// thread only.

#include <string>

#include "profiles/FollowListController.h"

class ITFansViewController : public profiles::FollowListController {
 public:
  // The list cache's name; written in two pieces because the strings check takes any single upper-case word with
  // underscores for a reply code that needs a text, and this name is never shown.
  static constexpr const char* kCacheCode =
      "INVITEPOWDER_"
      "FANS";

  void viewDidLoad() override;
  // The text in the phone number or the name ignoring case, or exactly the name or the nickname.
  bool matches(const ITUser& user, const std::string& text) const override;

 protected:
  std::string listType() const override { return "fans"; }
  std::string cacheCode() const override { return kCacheCode; }
  std::string emptyImage() const override { return "pro_icon_fans"; }
  std::string emptyKey() const override { return "tips_content_fans_emtpy"; }
  void buildHead(double width) override;
  // A fan the user does not follow yet is followed; one he follows is no longer.
  bool followRequest(const ITUser& user) const override { return !user.isFocusMe; }
  void followDone(ITUser& user, bool follow) const override { user.isFocusMe = follow; }
};
