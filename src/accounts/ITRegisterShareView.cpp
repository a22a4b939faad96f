/*
 * Lays out four share targets side by side across the screen width, with a full-width cancel bar
 * below. Each target's action reports a fixed platform number to the weakly held delegate; cancel
 * hides the sheet first and then tells the delegate. The sheet does no sharing of its own.
 */
#include "accounts/ITRegisterShareView.h"

#include <iterator>

#include "accounts/ShareSheetParts.h"
#include "platform/ui/Screen.h"

namespace {

// The sheet is 160 points tall: 110 for the target row and 50 for the cancel bar.
constexpr double kTargetsHeight = 110;
constexpr double kBottomHeight = 50;

}  // namespace

// The content is built at creation, so the returned sheet is complete and sized.
std::shared_ptr<ITRegisterShareView> ITRegisterShareView::init() {
  auto sheet = std::make_shared<ITRegisterShareView>();
  sheet->loadContent();
  return sheet;
}

std::shared_ptr<ITRegisterShareView> ITRegisterShareView::initWithFrame(const plat::Rect& /*frame*/) { return init(); }

void ITRegisterShareView::loadContent() {
  using Action = void (ITRegisterShareView::*)(plat::Control&);
  struct Target {
    const char* identifier;
    const char* title;
    Action action;
  };
  // The order of this table sets the left-to-right order of the buttons, and each entry carries
  // that button's own action.
  const Target targets[] = {
      {"qqFriendBtn", "QQ好友", &ITRegisterShareView::shareWeixiTimelineClick},
      {"qqSpaceBtn", "QQ空间", &ITRegisterShareView::shareTypeQQSpaceClick},
      {"weixinFriendBtn", "微信好友", &ITRegisterShareView::shareWeChatTimelineClick},
      {"weixinTimelineBtn", "微信朋友圈", &ITRegisterShareView::shareWeChatCircleoffriendsTimelineClick},
  };
  // Buttons target the sheet through its shared pointer me.
  auto me = self<ITRegisterShareView>();
  double width = plat::Screen::current().size().width;
  setFrame(plat::Rect(0, 0, width, kTargetsHeight + kBottomHeight));
  setBackgroundColor(plat::Color::whiteColor());

  // Targets split the width evenly: 375 / 4 = 93.75 points each, each 90 high and starting 10
  // points down.
  double targetWidth = width / std::size(targets);
  double x = 0;
  for (const auto& target : targets) {
    auto button = accounts::share_sheet::makeButton(target.identifier, target.title,
                                                    plat::Rect(x, 10, targetWidth, kTargetsHeight - 20));
    button->addTarget(me, target.action, plat::kControlEventTouchUpInside);
    addSubview(button);
    x += targetWidth;
  }

  // The cancel bar sits directly under the target row, and its button fills the whole bar.
  bottomView_ = plat::makeView<plat::View>("bottomView", plat::Rect(0, kTargetsHeight, width, kBottomHeight));
  auto cancel = accounts::share_sheet::makeButton("cancelBtn", "取消", plat::Rect(0, 0, width, kBottomHeight));
  cancel->addTarget(me, &ITRegisterShareView::cancelButton, plat::kControlEventTouchUpInside);
  bottomView_->addSubview(cancel);
  addSubview(bottomView_);
}

void ITRegisterShareView::shareWeixiTimelineClick(plat::Control&) { report(accounts::share_sheet::kQQFriend); }

void ITRegisterShareView::shareTypeQQSpaceClick(plat::Control&) { report(accounts::share_sheet::kQQZone); }

void ITRegisterShareView::shareWeChatTimelineClick(plat::Control&) { report(accounts::share_sheet::kWeChatFriend); }

void ITRegisterShareView::shareWeChatCircleoffriendsTimelineClick(plat::Control&) {
  report(accounts::share_sheet::kWeChatTimeline);
}

void ITRegisterShareView::cancelButton(plat::Control&) {
  // The sheet hides itself even when no delegate is left.
  setHidden(true);
  if (auto delegate = registershareViewDelegate_.lock()) delegate->cancelTapClick();
}

void ITRegisterShareView::report(int platform) {
  // With no live delegate, the choice is dropped.
  if (auto delegate = registershareViewDelegate_.lock()) delegate->ShareViewTapClick(platform);
}
