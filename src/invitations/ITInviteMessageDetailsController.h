#pragma once
// One invitation message with all its replies, oldest first, and an input bar above the keyboard for replying to
// the message or to one reply. Nobody answers himself: the author of the message gets no reply button and one's own
// reply lines refuse an answer (presentation only: the server decides on every reply). Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "invitations/ITCommentModel.h"
#include "invitations/ITCommentResp.h"
#include "invitations/commentMessageDelete.h"

namespace plat {
class ImageView;
class Label;
class Button;
class ScrollView;
}  // namespace plat
class ITTextView;
class ITBaseButton;
class ITBaseLabel;

class ITInviteMessageDetailsController : public ITBaseViewController {
 public:
  static constexpr int kMaxReplies = 999;
  static constexpr double kInputBarHeight = 40;
  static constexpr double kKeyboardScroll = 300;

  ITInviteMessageDetailsController();
  ~ITInviteMessageDetailsController() override;
  void viewDidLoad() override;

  void setBinData(const ITCommentModel& message);
  void loadReplies();
  void showComment(const std::vector<ITCommentModel>& replies);
  // The reply the line shows is the one answered.
  void labeltapClick(ITBaseLabel& line, const ITCommentModel& reply);
  void replyClick();
  // `answered`: the user id answered, or empty for the message's author.
  void addInputAccessoryViewWithplaceholder(const std::string& placeholder, const std::string& answered);
  void btnClicked();
  void keyboardWillShow();
  void keyboardWillHide(double duration);
  void back();

  ITCommentModel model;
  std::string inviteId;
  std::weak_ptr<::commentMessageDelete> commentMessageDelete;

  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName, messageInfo, messageDate;
  std::shared_ptr<plat::Button> replyCommentBtn;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::View> contentView, maxContentView;
  double contentViewLayout = 10;
  double autolayouViewHeight = 0;
  std::shared_ptr<plat::View> toloadView;
  // The spinner of the replies' loading area (the toolkit draws no animation: shown while the replies load).
  std::shared_ptr<plat::View> tableviewtoload;
  std::shared_ptr<plat::Label> labeltoLoad;
  std::shared_ptr<plat::View> inputBar;
  std::shared_ptr<ITTextView> textView;
  std::shared_ptr<ITBaseButton> baseButton;
  std::shared_ptr<ITBaseLabel> tempLabel;

 private:
  double ynumber = 1;
  // A reply went out since the page opened: leaving tells the opener to reload.
  bool replied_ = false;
};
