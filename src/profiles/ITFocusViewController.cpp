/*
 * Fills in the follow list's head with a search bar and an add button that pushes the page for
 * finding people to follow, and decides which followed people a search text keeps. Unlike the fans
 * list, any of the three fields may contain the text anywhere.
 */
#include "profiles/ITFocusViewController.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "profiles/FollowMatch.h"
#include "profiles/ITAddFansViewController.h"

using plat::Rect;

void ITFocusViewController::buildHead(double width) {
  // The bar takes the width less 60, leaving room on its right for the 44-wide add button at width
  // - 47.
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(10, 7, width - 60, 30));
  searchBar->setFont(plat::Font::system(14));
  headView->addSubview(searchBar);
  addFocusBtn = plat::makeView<plat::Button>("addFocusBtn", Rect(width - 47, 0, 44, 44));
  addFocusBtn->setImage(plat::Image::named("fans_btn_add_normal"));
  addFocusBtn->addTarget(self<ITFocusViewController>(), &ITFocusViewController::addFocusSender,
                         plat::kControlEventTouchUpInside);
  headView->addSubview(addFocusBtn);
}

void ITFocusViewController::addFocusSender() {
  // Without a navigation controller the tap does nothing.
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ITAddFansViewController>(), true);
}

bool ITFocusViewController::matches(const ITUser& user, const std::string& text) const {
  using profiles::containsIgnoringCase;
  return containsIgnoringCase(user.cellphone, text) || containsIgnoringCase(user.userName, text) ||
         containsIgnoringCase(user.nickName, text);
}
