#pragma once
// The on-site sign-in of one accepted invitation, in two parts: the meeting place (its QR code holds the merchant's
// id) and the partner (his code holds his user id). Each row opens the scanner; the scanned text, checked and used
// once by the scanned-code rule, goes to the server when the page shows again. The parts' state comes from the server
// on every opening and after every partner's scan (the publisher of a meeting for several scans each applicant, and
// the page names those still to scan); when both are done and the server has the meeting open to evaluation, the
// caller's record moves on to it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "invitations/ITMyInviteInfo.h"

namespace plat {
class Button;
class Label;
class View;
}  // namespace plat

class ITMySignViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITMySignViewController> initWithInviteInfo(ITMyInviteInfoRef info);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  // "SELLER" marks the place part done, "USER" the partner part; with both done, the server is asked whether the
  // meeting is open to evaluation (the other side signed in too): then the record moves on to evaluation, else the
  // page says the other side has yet to sign in.
  void setSignView(const std::string& type);
  void signAddressViewRecognizer();
  void signTAViewRecognizer();

  ITMyInviteInfoRef inviteInfo;

  std::shared_ptr<std::string> addressCodeResult = std::make_shared<std::string>();
  std::shared_ptr<std::string> TaCodeResult = std::make_shared<std::string>();
  std::shared_ptr<plat::View> addressView, TAView;
  std::shared_ptr<plat::Label> addressLbl, TALbl;
  std::shared_ptr<plat::Button> addressBtn, TABtn, statusBtn;

 private:
  void loadSigns();
  // Names the partners the caller has yet to scan, while his partner part is open; none, the page's plain status.
  void showWaiting(const std::vector<ITUser>& partners);
  void askEvaluation();
  void openScanner(std::shared_ptr<std::string> result);
  // Sends the code of the part once, if one was scanned; false when there was none.
  bool sendScanned(std::shared_ptr<std::string>& code, const char* type);

  bool askingEvaluation_ = false;
};
