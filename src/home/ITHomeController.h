#pragma once
// The home page as far as the shell needs it: the bottom page of the navigation stack that becomes the window's root
// after login and at start-up, with its city button, which opens the city picker, and the buttons that stand in for
// the "me" page's entries to the certification list, the profile visibility, the wallet, the settings, about and
// feedback pages. On set-up it stores the default city when none is stored and reads the two one-shot registration
// flags once. The hub itself comes with the home pages. Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "core/ITSelectCityController.h"
#include "platform/ui/AlertView.h"

namespace plat {
class Button;
class TextField;
}  // namespace plat

class ITHomeController : public ITBaseViewController, public ITSelectCityTapDelegate, public plat::AlertViewDelegate {
 public:
  void viewDidLoad() override;
  // Stores the level-0 city (Shenzhen), so that location-dependent calls carry a city from the first start.
  static void setDefaultLocation();
  // The one-shot registration flags: open the real-name page at once, or check the real-name state and offer it.
  void nameTheAuthentication();
  void didDismissWithButtonIndex(plat::AlertView& alert, int index) override;
  void setBtnClick();
  void aboutBtnClick();
  void feedbackBtnClick();
  // Opens the city picker, whose choice becomes the picked location.
  void cityBtnClick();
  void selectCityTapClick(const ITCity& city) override;
  void certBtnClick();
  void permissionBtnClick();
  void walletBtnClick();
  // Opens the publish wizard for a new invitation; the standing requirements stand in for the me page's row.
  void issuedInvitation();
  void varudazBtnClick();
  // The nearby map around the stored position, and the steps of an application (time, place, message).
  void nearbyBtnClick();
  void meetingBtnClick();
  // Until the list of one's own invitations exists: the publisher's page of the invitation whose id is typed.
  void publisherPageBtnClick();
  // The attendee's way in until the find page comes: the attendable list of the current city, and the appointment
  // details of an invitation by its id (until the own appointments list comes).
  void attendBtnClick();
  void keepanDetailsBtnClick();
  // The user's own invitations and appointments, standing in for the me page's rows.
  void myVarudazBtnClick();
  void myAppointmentBtnClick();
  // The person evaluations the logged-in user received.
  void myCommentBtnClick();
  // The star publishers, standing in for the find page's entry.
  void starBtnClick();
  // The invitation search with the typed keyword, standing in for the home search's more-invitations entry.
  void searchInviteBtnClick();

  plat::Button* cityBtn() const { return cityBtn_.get(); }

 private:
  std::shared_ptr<plat::Button> cityBtn_;
  std::shared_ptr<plat::Button> certBtn_;
  std::shared_ptr<plat::Button> permissionBtn_;
  std::shared_ptr<plat::Button> walletBtn_;
  std::shared_ptr<plat::Button> setBtn_, aboutBtn_, feedbackBtn_;
  std::shared_ptr<plat::Button> issuedBtn_, varudazBtn_;
  std::shared_ptr<plat::Button> nearbyBtn_, meetingBtn_;
  std::shared_ptr<plat::TextField> inviteIdField_;
  std::shared_ptr<plat::Button> attendBtn_, keepanDetailsBtn_;
  std::shared_ptr<plat::TextField> keepanIdTxt_;
  std::shared_ptr<plat::TextField> searchKeyTxt_;
  void openRealNamePage();
};
