#pragma once
// The header of the appointment details: the theme with its pictures, the publisher with sex and certification
// badges, the meeting time, the head count, the venue with the payer, the requirements, the message section's title
// with the leave-a-message button, and the row of confirmed attendees. Sections resize to their content and the
// header's height follows; a direct invitation shows neither requirements, messages, head count nor attendees.
// Main thread only.

#include <memory>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "net/ITImage.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITKeepanappointTableViewHead : public plat::View {
 public:
  using Action = std::function<void()>;
  using plat::View::View;

  static std::shared_ptr<ITKeepanappointTableViewHead> headView();

  // Binds every section; a null reply changes nothing.
  void setDetailModel(std::shared_ptr<ITkeepanappointmentDetailsResp> model);
  // The confirmed attendees: portraits (imageName) captioned with their names (imageId); none hides the row.
  void setConfirmInvite(const std::vector<ITImage>& attendees);

  void adduserInfoViewTargets(Action action);
  void adduserInfoTwoViewTargets(Action action);
  void addmerchantViewTargets(Action action);
  void addleaveamessageBtnTargets(Action action);
  // Before setDetailModel, which builds the pictures; each picture's tag is its index.
  void addsetupGestureRecognizerWithTarget(plat::GestureRecognizer::Action action) {
    pictureAction = std::move(action);
  }

  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  plat::GestureRecognizer::Action pictureAction;

  std::shared_ptr<plat::View> themeView;
  std::shared_ptr<plat::Label> themeLabel;
  std::shared_ptr<plat::View> imagesView;
  std::shared_ptr<plat::View> userInfoView;
  std::shared_ptr<plat::ImageView> userImage, genderView;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::View> userAuthControl;
  std::shared_ptr<plat::View> dateView, datePromptView, dateInfoView;
  std::shared_ptr<plat::Label> dateone, datetwo;
  std::shared_ptr<plat::View> peopleView;
  std::shared_ptr<plat::Label> inviteCountLbl;
  std::shared_ptr<plat::View> sellerView, sellerPromptView, merchantView;
  std::shared_ptr<plat::Label> sellerName, sellerAddress, sellerphone, consumptionType;
  std::shared_ptr<plat::ImageView> sellerImage;
  std::shared_ptr<plat::View> requireView;
  std::shared_ptr<plat::Label> requireSex, requireAge, requireControl, propertyControl;
  std::shared_ptr<plat::View> messageView;
  std::shared_ptr<plat::Button> leaveamessageBtn;
  std::shared_ptr<plat::View> confirmInviteView, confirmInviteContentVIew, confirmInviteMaxView;

  // The heights of the sections, and the overall height (the header's own once laid out).
  double layoutthemeView = 0, imagesViewLayoutConstraint = 0, dateLayoutConstraintHeight = 75,
         numberofPeopleViewLayoutConstraint = 44, sellerlayoutConstraintHeight = 75, requireViewHeight = 110,
         messageViewheight = 44, confirmInviteContentVIewLayoutConstraint = 0, confirmInviteTopLayoutConstraint = 28;
  double layoutViewHeightConstaraint = 0;

 private:
  void build();
  void setupImageView();
  void layout();
};
