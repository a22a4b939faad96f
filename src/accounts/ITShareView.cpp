/*
 * Lays out the share sheet in three bands from the top: a paging scroll view holding the two
 * target buttons, a page control, and a cancel bar. Each tap becomes a call on the weakly held
 * delegate. The two targets pass their share_sheet platform numbers to ShareViewTapClick, and
 * cancel hides the sheet before telling the delegate. Scrolling updates the page control, which
 * hides itself while there is one page.
 */
#include "accounts/ITShareView.h"

#include "accounts/ShareSheetParts.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kScrollHeight = 110;
constexpr double kPageControlHeight = 20;
constexpr double kBottomHeight = 50;
constexpr double kTargetSize = 80;

}  // namespace

std::shared_ptr<ITShareView> ITShareView::init() {
  auto sheet = std::make_shared<ITShareView>();
  sheet->loadContent();
  return sheet;
}

// The frame is ignored; the sheet sizes itself to the screen width.
std::shared_ptr<ITShareView> ITShareView::initWithFrame(const plat::Rect& /*frame*/) { return init(); }

void ITShareView::loadContent() {
  auto me = self<ITShareView>();
  double width = plat::Screen::current().size().width;
  // The total height is 110 + 20 + 50 = 180 points, at the current screen's full width.
  setFrame(plat::Rect(0, 0, width, kScrollHeight + kPageControlHeight + kBottomHeight));
  setBackgroundColor(plat::Color::whiteColor());

  scrollView_ = plat::makeView<plat::ScrollView>("scrollView", plat::Rect(0, 0, width, kScrollHeight));
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  // The content is exactly one view wide, so there is a single page and nothing to scroll
  // sideways.
  scrollView_->setContentSize({width, kScrollHeight});
  // The sheet owns its scroll view, so it outlives being its delegate.
  scrollView_->setDelegate(plat::WeakRef<plat::ScrollViewDelegate>::self(this));
  // Centers the 80-point targets vertically, (110 − 80) / 2 = 15 from the top, with each centered
  // on a quarter or three quarters of the width.
  double top = (kScrollHeight - kTargetSize) / 2;
  auto timeline = accounts::share_sheet::makeButton(
      "weixinTimelineBtn", "微信朋友圈", plat::Rect(width / 4 - kTargetSize / 2, top, kTargetSize, kTargetSize));
  timeline->addTarget(me, &ITShareView::shareWeixiTimelineClick, plat::kControlEventTouchUpInside);
  scrollView_->addSubview(timeline);
  auto qqZone = accounts::share_sheet::makeButton(
      "qqSpaceBtn", "QQ空间", plat::Rect(width * 3 / 4 - kTargetSize / 2, top, kTargetSize, kTargetSize));
  qqZone->addTarget(me, &ITShareView::shareTypeQQSpaceClick, plat::kControlEventTouchUpInside);
  scrollView_->addSubview(qqZone);
  addSubview(scrollView_);

  pageControl_ =
      plat::makeView<plat::PageControl>("pageControl", plat::Rect(0, kScrollHeight, width, kPageControlHeight));
  pageControl_->setNumberOfPages(1);
  pageControl_->setHidesForSinglePage(true);
  addSubview(pageControl_);

  bottomView_ =
      plat::makeView<plat::View>("bottomView", plat::Rect(0, kScrollHeight + kPageControlHeight, width, kBottomHeight));
  auto cancel = accounts::share_sheet::makeButton("cancelBtn", "取消", plat::Rect(0, 0, width, kBottomHeight));
  cancel->addTarget(me, &ITShareView::cancelButton, plat::kControlEventTouchUpInside);
  bottomView_->addSubview(cancel);
  addSubview(bottomView_);
}

void ITShareView::shareWeixiTimelineClick(plat::Control&) { report(accounts::share_sheet::kWeChatTimeline); }

void ITShareView::shareTypeQQSpaceClick(plat::Control&) { report(accounts::share_sheet::kQQZone); }

void ITShareView::cancelButton(plat::Control&) {
  // The sheet hides itself even when no delegate is alive to be told.
  setHidden(true);
  if (auto delegate = shareViewDelegate_.lock()) delegate->cancelTapClick();
}

void ITShareView::scrollViewDidScroll(plat::ScrollView& scrollView) {
  double width = scrollView.frame().width();
  if (width <= 0) return;
  // Rounds to the nearest page: at an offset of 0.6 widths the page is 1. The width check keeps an
  // unsized view from dividing by zero.
  pageControl_->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / width + 0.5));
}

void ITShareView::report(int platform) {
  // A tap with no live delegate is dropped.
  if (auto delegate = shareViewDelegate_.lock()) delegate->ShareViewTapClick(platform);
}
