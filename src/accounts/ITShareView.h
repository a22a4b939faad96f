#pragma once
// The sheet that offers sharing to the WeChat timeline or the QQ zone. It only reports the choice: its delegate (the
// page that shows it) does the sharing and closes it. Main thread only.

#include <memory>

#include "platform/ui/Object.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class ITShareViewDelegate {
 public:
  virtual ~ITShareViewDelegate() = default;
  // `platform`: the social-sharing service's number of the chosen target.
  virtual void ShareViewTapClick(int /*platform*/) {}
  virtual void cancelTapClick() {}
};

class ITShareView : public plat::View, public plat::ScrollViewDelegate {
 public:
  // The sheet with its own layout; the frame is not applied, the caller positions the sheet.
  static std::shared_ptr<ITShareView> init();
  static std::shared_ptr<ITShareView> initWithFrame(const plat::Rect& frame);

  const plat::WeakRef<ITShareViewDelegate>& shareViewDelegate() const { return shareViewDelegate_; }
  void setShareViewDelegate(plat::WeakRef<ITShareViewDelegate> delegate) { shareViewDelegate_ = std::move(delegate); }

  plat::ScrollView* scrollView() const { return scrollView_.get(); }
  plat::PageControl* pageControl() const { return pageControl_.get(); }
  plat::View* bottomView() const { return bottomView_.get(); }

  void shareWeixiTimelineClick(plat::Control& sender);
  void shareTypeQQSpaceClick(plat::Control& sender);
  void cancelButton(plat::Control& sender);
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

 private:
  void loadContent();
  void report(int platform);

  plat::WeakRef<ITShareViewDelegate> shareViewDelegate_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<plat::PageControl> pageControl_;
  std::shared_ptr<plat::View> bottomView_;
};
