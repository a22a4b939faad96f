#pragma once
// The sheet that offers sharing the invitation-to-register link to a QQ friend, the QQ zone, a WeChat friend or the
// WeChat timeline. It only reports the choice: its delegate (the me page) does the sharing and closes it. Main
// thread only.

#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Object.h"
#include "platform/ui/View.h"

class ITRegisterShareViewDelegate {
 public:
  virtual ~ITRegisterShareViewDelegate() = default;
  // `platform`: the social-sharing service's number of the chosen target.
  virtual void ShareViewTapClick(int /*platform*/) {}
  virtual void cancelTapClick() {}
};

class ITRegisterShareView : public plat::View {
 public:
  // The sheet with its own layout; the frame is not applied, the caller positions the sheet.
  static std::shared_ptr<ITRegisterShareView> init();
  static std::shared_ptr<ITRegisterShareView> initWithFrame(const plat::Rect& frame);

  const plat::WeakRef<ITRegisterShareViewDelegate>& registershareViewDelegate() const {
    return registershareViewDelegate_;
  }
  void setRegistershareViewDelegate(plat::WeakRef<ITRegisterShareViewDelegate> delegate) {
    registershareViewDelegate_ = std::move(delegate);
  }

  plat::View* bottomView() const { return bottomView_.get(); }

  // The first target of the sheet, a QQ friend, despite the action's name.
  void shareWeixiTimelineClick(plat::Control& sender);
  void shareTypeQQSpaceClick(plat::Control& sender);
  void shareWeChatTimelineClick(plat::Control& sender);
  void shareWeChatCircleoffriendsTimelineClick(plat::Control& sender);
  void cancelButton(plat::Control& sender);

 private:
  void loadContent();
  void report(int platform);

  plat::WeakRef<ITRegisterShareViewDelegate> registershareViewDelegate_;
  std::shared_ptr<plat::View> bottomView_;
};
