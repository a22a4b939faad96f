#pragma once
// The me page ("我") the hub makes once and pushes on every visit: the own name and portrait leading to the own
// profile, and rows to the own lists, privacy, certification, settings, about and feedback. Two rows show only when
// the server allows them on this visit: the merchants' web office (a partner merchant's phone number) and the
// invitation to register (a user who may invite). The fans row and the standing-requirements row stay hidden.
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "accounts/ITRegisterShareView.h"
#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/UIViewLinkmanTouch.h"
#include "platform/ui/AlertView.h"

namespace plat {
class ImageView;
class Label;
class ScrollView;
}  // namespace plat

class ITMeViewController : public ITBaseViewController,
                           public ITRegisterShareViewDelegate,
                           public plat::AlertViewDelegate {
 public:
  static constexpr double kRowHeight = 50;

  ITMeViewController();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void userInfoRecognizer();
  void mysalonRecognizer();
  void myWalletRecognizer();
  void myCodeViewRecognizer();
  void myInvitViewRecognizer();
  void myGoInvitViewRecognizer();
  void myGoYaofenViewRecognizer();
  void updateInfoViewRecognizer();
  void invitconditionViewRecognizer();
  void certificationViewRecognizer();
  void setViewRecognizer();
  void aboutViewRecognizer();
  void adviceFeedbackRecognizer();
  void escapistOneGestureRecognizer();
  void registerShareViewRecognizer();

  void ShareViewTapClick(int platform) override;
  void cancelTapClick() override;

  // The web office's address: the user name percent-encoded and nothing else (no password travels in it).
  static std::string escapistOneURL(const std::string& cellphone);
  // The link shared to invite people to register, the referrer as a percent-encoded query value.
  static std::string registerShareURL(const std::string& referrer);

  std::optional<ITUser> userInfo;
  std::shared_ptr<plat::Label> userNameLbl;
  std::shared_ptr<plat::ImageView> userImageView;

  std::shared_ptr<UIViewLinkmanTouch> EscapistOneView;
  double layoutEscapistOneConstraint = 0;
  std::shared_ptr<UIViewLinkmanTouch> InvitationtoregisterView;
  double layoutInvitationtoregisterHeightConstraint = 0;
  double layoutInvitationtoregisterTopConstraint = 0;
  std::shared_ptr<UIViewLinkmanTouch> InvitePpowderView;
  double layoutInvitePowderConstraint = kRowHeight;
  double layoutinvitePowderTopConstraint = 0;
  std::shared_ptr<UIViewLinkmanTouch> offerConditionsView;
  std::shared_ptr<plat::View> offerConditionsTopLineView;
  double layoutofferConditionsConstraint = kRowHeight;
  double layoutcerifiTopofferConditionsConstraint = 1;
  double layoutViewHeightConstraint = 0;

  std::shared_ptr<ITRegisterShareView> shareView;
  std::shared_ptr<plat::View> cover;

 private:
  struct RowSpec;
  void buildRows();
  void relayout();
  void showEscapistOne(bool show);
  void showInvitationToRegister(bool show);
  void shareWithReferrer(int platform, const std::string& referrer);
  void shareResult(int platform, int state, int errorCode);
  void alert(const std::string& message);

  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<UIViewLinkmanTouch> userInfoView_;
  std::shared_ptr<UIViewLinkmanTouch> mysalonView_, myWalletView_, myCodeView_, myInvitView_, myGoInvitView_,
      updateInfoView_, certificationView_, setView_, aboutView_, adviceFeedbackView_;
};
