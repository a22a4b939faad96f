/*
 * Shows one invitation message with its replies, and lets the user answer either the message or a
 * single reply. viewDidLoad builds the views and binds whatever `model` holds at that moment;
 * setBinData measures the message, and loadReplies then fetches the replies, which showComment
 * stacks into contentView. A reply button or a tapped reply line opens an input bar above the
 * keyboard, and btnClicked posts the text with inviteId and model.commentId, then reloads the
 * replies. Keyboard notifications grow and shrink the scroll area. On back, the opener is told
 * about the post only when one succeeded, recorded in replied_.
 */
#include "invitations/ITInviteMessageDetailsController.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ITBaseButton.h"
#include "core/ITBaseLabel.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTextView.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

// The left inset of the text column, to the right of the portrait.
constexpr double kPortrait = 60;
const plat::Color kNameBlue = plat::Color::rgb(32, 108, 180);
const plat::Color kLineGrey = plat::Color::rgb(108, 108, 108);

// A text counts as blank when nothing is left after stringCleanBlank, so input made only of spaces
// counts as empty.
bool isBlank(const std::string& text) { return ITStringUtil::stringCleanBlank(text).empty(); }

// Colours the first occurrence of `part` (when not blank) in the line's text.
void colourFirst(plat::AttributedString& line, const std::string& part, plat::Color colour) {
  if (isBlank(part)) return;
  auto at = line.text.find(part);
  if (at == std::string::npos) return;
  // find returns a byte offset, but the run range is counted in UTF-16 units. For example, a part
  // found after two 3-byte CJK characters sits at byte 6, which is UTF-16 offset 2.
  const size_t start = plat::utf16Length(std::string_view(line.text).substr(0, at));
  line.runs.push_back({plat::TextRange{start, plat::utf16Length(part)}, colour, std::nullopt});
}

}  // namespace

ITInviteMessageDetailsController::ITInviteMessageDetailsController() { setTitle("留言详情"); }

ITInviteMessageDetailsController::~ITInviteMessageDetailsController() {
  // The observers are removed on destruction, and the input bar may sit in the window rather than
  // this page's view, so it is removed explicitly.
  plat::Application::current().notificationCenter().removeObserver(this);
  if (inputBar) inputBar->removeFromSuperview();
}

void ITInviteMessageDetailsController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto weak = weakSelf<ITInviteMessageDetailsController>();
  auto& center = plat::Application::current().notificationCenter();
  // The observer holds only a weak reference, so a notification after the page is gone does
  // nothing.
  center.addObserver(this, plat::kKeyboardWillShowNotification, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->keyboardWillShow();
  });
  center.addObserver(this, plat::kKeyboardWillHideNotification, [weak](const plat::Notification& n) {
    const auto& info = n.info();
    // Uses the notification's animation duration when it is present and numeric, and 0.25 seconds
    // otherwise.
    double duration = info.is_object() && info.contains(plat::kKeyboardAnimationDurationKey) &&
                              info[plat::kKeyboardAnimationDurationKey].is_number()
                          ? info[plat::kKeyboardAnimationDurationKey].get<double>()
                          : 0.25;
    if (auto page = weak.lock()) page->keyboardWillHide(duration);
  });
  auto backItem = UIBarButtonItemExtension::itemWithTarget(self<ITInviteMessageDetailsController>(),
                                                           &ITInviteMessageDetailsController::back,
                                                           "icon_goback_normal", "icon_goback_highlight");
  backItem->customView()->setIdentifier("backItem");
  navigationItem().setLeftBarButtonItem(backItem);

  scrollView = plat::makeView<plat::ScrollView>("scrollView", root.bounds());
  root.addSubview(scrollView);
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 40, 40));
  userImage->setUserInteractionEnabled(true);
  userName = plat::makeView<plat::Label>("userName", Rect(kPortrait, 10, W - 160, 20));
  messageDate = plat::makeView<plat::Label>("messageDate", Rect(W - 100, 10, 90, 20));
  messageDate->setTextAlignment(plat::TextAlignment::Right);
  // The message label starts 0 high; setBinData sets its real height once the text is measured.
  messageInfo = plat::makeView<plat::Label>("messageInfo", Rect(kPortrait, 40, W - 70, 0));
  messageInfo->setFont(plat::Font::system(14));
  replyCommentBtn = plat::makeView<plat::Button>("replyCommentBtn", Rect(W - 70, 0, 60, 26));
  replyCommentBtn->setTitle(std::string("回复"));
  replyCommentBtn->setTitleColor(kNameBlue);
  replyCommentBtn->addTarget(self<ITInviteMessageDetailsController>(), &ITInviteMessageDetailsController::replyClick,
                             plat::kControlEventTouchUpInside);
  // The replies block stays hidden until replies arrive. Its inner contentView holds one label per
  // reply.
  maxContentView = plat::makeView<plat::View>("maxContentView", Rect(kPortrait, 0, W - kPortrait - 10, 10));
  maxContentView->setHidden(true);
  contentView = plat::makeView<plat::View>("contentView", Rect(0, 0, W - kPortrait - 10, 10));
  maxContentView->addSubview(contentView);
  // The loading spinner area and the "no replies" label share this one 40-point slot, and only one
  // of them is shown at a time.
  toloadView = plat::makeView<plat::View>("toloadView", Rect(0, 0, W, 40));
  tableviewtoload = plat::makeView<plat::View>("tableviewtoload", Rect(W / 2 - 10, 10, 20, 20));
  labeltoLoad = plat::makeView<plat::Label>("labeltoLoad", Rect(0, 0, W, 40));
  labeltoLoad->setText("暂无回复");
  labeltoLoad->setTextAlignment(plat::TextAlignment::Center);
  toloadView->addSubview(tableviewtoload);
  toloadView->addSubview(labeltoLoad);
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{
           userImage, userName, messageDate, messageInfo, replyCommentBtn, maxContentView, toloadView}) {
    scrollView->addSubview(v);
  }
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget(
      [weak](plat::GestureRecognizer&) {
        auto page = weak.lock();
        if (!page) return;
        // A tap on the portrait opens the profile of the message's author.
        if (auto* nav = page->navigationController()) {
          nav->pushViewController(ITUserInfoViewController::initWithUserId(page->model.fromId), true);
        }
      },
      this);
  userImage->addGestureRecognizer(tap);
  setBinData(model);
}

void ITInviteMessageDetailsController::setBinData(const ITCommentModel& message) {
  const double W = core::screenWidth();
  // The reply button is hidden on one's own message. An empty fromId keeps it visible.
  replyCommentBtn->setHidden(!message.fromId.empty() && message.fromId == ITCommonUtil::getUserId());
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(message.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(message.fromUser.userName);
  messageInfo->setNumberOfLines(0);
  messageInfo->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  messageInfo->setText(message.content);
  const double textHeight =
      message.content.empty() ? 0 : plat::textSize(message.content, messageInfo->font(), W - 70).height;
  messageInfo->setFrame(Rect(kPortrait, 40, W - 70, textHeight));
  messageDate->setText(message.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(message.time));
  // For example, text measuring 34 gives below = 82, so the reply button sits at 82 and the
  // replies block starts at 112.
  const double below = 40 + textHeight + 8;
  replyCommentBtn->setFrame(Rect(W - 70, below, 60, 26));
  // The block's height is whatever contentViewLayout holds at this point; showComment sets it
  // again once the replies are drawn.
  maxContentView->setFrame(Rect(kPortrait, below + 30, W - kPortrait - 10, contentViewLayout));
  toloadView->setFrame(Rect(0, below + 30, W, 40));
  loadReplies();
}

void ITInviteMessageDetailsController::loadReplies() {
  // Shows the spinner area and hides the "no replies" text while the request runs.
  toloadView->setHidden(false);
  tableviewtoload->setHidden(false);
  labeltoLoad->setHidden(true);
  ITAsynTaskExcutor::executeAsynTask(
      [parentId = model.commentId] {
        // Asks for the first page of at most kMaxReplies replies under this message, in ascending
        // order.
        return ITInviteMessageService::CommentWithparentId(parentId, ITCommentType::kInvite, kMaxReplies, 1, "asc");
      },
      whileShown<ITInviteMessageDetailsController>([](const auto& self, ITCommentResp reply) {
        // Only a successful request that returned replies shows the block. A failure shows a toast
        // with the server's message, and both a failure and an empty list end with the "no
        // replies" text.
        if (reply.isSuccessed() && !reply.result.list.empty()) {
          self->showComment(reply.result.list);
          self->toloadView->setHidden(true);
          self->maxContentView->setHidden(false);
          return;
        }
        if (!reply.isSuccessed()) ITUIToastUtil::showCloseToastRes(reply.msg, self->view().get());
        self->tableviewtoload->setHidden(true);
        self->labeltoLoad->setHidden(false);
      }));
}

void ITInviteMessageDetailsController::showComment(const std::vector<ITCommentModel>& replies) {
  // Restarts the stacking: the first line goes at y 1, and the block's height starts at 10.
  ynumber = 1;
  contentViewLayout = 10;
  auto old = contentView->subviews();
  for (const auto& v : old) {
    // Only children that are plat::Label are removed; other children of contentView stay.
    if (std::dynamic_pointer_cast<plat::Label>(v)) v->removeFromSuperview();
  }
  const double width = contentView->frame().width();
  const plat::Font font = plat::Font::system(14);
  auto weak = weakSelf<ITInviteMessageDetailsController>();
  int index = 0;
  for (const auto& reply : replies) {
    auto line = plat::makeView<ITBaseLabel>("replyLine" + std::to_string(index++), Rect());
    plat::AttributedString text;
    text.text = reply.fromUser.userName + "回复" + reply.toUser.userName + ":" + reply.content;
    // The whole line starts grey in the 14-point font. colourFirst then turns each name blue, but
    // only at its first occurrence, so when both names are equal only that one spot is coloured.
    text.runs.push_back({plat::TextRange{0, plat::utf16Length(text.text)}, kLineGrey, font});
    colourFirst(text, reply.fromUser.userName, kNameBlue);
    colourFirst(text, reply.toUser.userName, kNameBlue);
    line->setFont(font);
    line->setNumberOfLines(0);
    line->setLineBreakMode(plat::LineBreakMode::TruncateTail);
    line->setAttributedText(text);
    // As the layout measures it: the reply's own text at the width beside the portrait.
    const double height = plat::textSize(reply.content, font, core::screenWidth() - kPortrait).height;
    line->setFrame(Rect(0, ynumber, width, height));
    line->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    std::weak_ptr<ITBaseLabel> weakLine = line;
    tap->addTarget(
        [weak, weakLine, reply](plat::GestureRecognizer&) {
          auto page = weak.lock();
          auto tapped = weakLine.lock();
          if (page && tapped) page->labeltapClick(*tapped, reply);
        },
        line.get());
    line->addGestureRecognizer(tap);
    contentView->addSubview(line);
    contentViewLayout += height + 0.5;
    ynumber = std::floor(line->frame().maxY()) + 1;
  }
  Rect frame = contentView->frame();
  frame.size.height = contentViewLayout;
  contentView->setFrame(frame);
  Rect outer = maxContentView->frame();
  outer.size.height = contentViewLayout;
  maxContentView->setFrame(outer);
  // The scroll height adds the reply block, the message, the name row and the date row, plus a
  // 100-point margin.
  autolayouViewHeight = contentViewLayout + messageInfo->frame().height() + userName->frame().height() +
                        messageDate->frame().height() + 100;
  scrollView->setContentSize(plat::Size{core::screenWidth(), autolayouViewHeight});
}

void ITInviteMessageDetailsController::labeltapClick(ITBaseLabel& line, const ITCommentModel& reply) {
  // Keeps the tapped line so that keyboardWillShow can scroll it into view. The field keeps the
  // last tapped line even when the bar is later opened through replyClick.
  tempLabel = std::static_pointer_cast<ITBaseLabel>(line.shared_from_this());
  // Answering one's own reply is refused with a toast, and no bar opens.
  if (reply.fromUser.userId == ITCommonUtil::getUserId()) {
    ITUIToastUtil::showRemindToastRes("不能对自己评论！", view().get());
    return;
  }
  // The reply's author becomes the target of the post.
  addInputAccessoryViewWithplaceholder("回复" + reply.fromUser.userName + ":", reply.fromUser.userId);
}

// No target is passed, so btnClicked sends the post to the message's author.
void ITInviteMessageDetailsController::replyClick() { addInputAccessoryViewWithplaceholder("我也说一句", ""); }

void ITInviteMessageDetailsController::addInputAccessoryViewWithplaceholder(const std::string& placeholder,
                                                                            const std::string& answered) {
  const double W = core::screenWidth();
  // Only one bar exists at a time; the previous bar goes before a new one is made.
  if (inputBar) inputBar->removeFromSuperview();
  // The bar stands above the keyboard in the page's window, as an input accessory does: touches on it are not the
  // page's (they do not end the editing).
  inputBar = plat::makeView<plat::View>(
      "inputBar", Rect(0, plat::Screen::current().bounds().height() - plat::Keyboard::kHeight - kInputBarHeight, W,
                       kInputBarHeight));
  inputBar->setBackgroundColor(plat::Color::whiteColor());
  textView = plat::makeView<ITTextView>("textView", Rect(10, 5, W - 80, 30));
  textView->setPlaceholder(placeholder);
  textView->layer().setCornerRadius(2);
  textView->layer().setBorderWidth(1);
  textView->layer().setBorderColor(plat::Color::lightGray());
  textView->setFont(plat::Font::system(14));
  textView->setKeyboardType(plat::KeyboardType::NamePhonePad);
  baseButton = plat::makeView<ITBaseButton>("baseButton", Rect(W - 65, 5, 60, 30));
  baseButton->layer().setCornerRadius(2);
  baseButton->setTitle(std::string("确认"));
  baseButton->setBackgroundColor(kNameBlue);
  // The button carries the target only when it is not blank; otherwise btnClicked uses
  // model.fromId.
  if (!isBlank(answered)) baseButton->indicate = answered;
  baseButton->addTarget(self<ITInviteMessageDetailsController>(), &ITInviteMessageDetailsController::btnClicked,
                        plat::kControlEventTouchUpInside);
  inputBar->addSubview(textView);
  inputBar->addSubview(baseButton);
  // If the page has no window yet, the bar is added to the page's own view instead.
  if (auto* window = view()->window()) {
    window->addSubview(inputBar);
  } else {
    view()->addSubview(inputBar);
  }
  textView->becomeFirstResponder();
}

void ITInviteMessageDetailsController::btnClicked() {
  if (!textView || !baseButton) return;
  // A post without a target goes to the message's author.
  const std::string toId = isBlank(baseButton->indicate) ? model.fromId : baseButton->indicate;
  const std::string content = textView->text();
  // Empty input is ignored. Input made only of spaces is cleared, and nothing is sent.
  if (content.empty()) return;
  if (isBlank(content)) {
    textView->setText("");
    return;
  }
  // The button stays disabled until the request answers, so a second tap cannot post the same text
  // twice.
  baseButton->setEnabled(false);
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, toId, content, parentId = model.commentId] {
        return ITInviteMessageService::saveCommentWithinviteId(inviteId, toId, content, ITCommentType::kInvite,
                                                               parentId);
      },
      whileShown<ITInviteMessageDetailsController>(
          [button = baseButton, box = textView](const auto& self, ITBaseResponse reply) {
            button->setEnabled(true);
            if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.msg, self->view().get());
            // Records the post so that back can tell the opener.
            self->replied_ = true;
            box->setText("");
            box->resignFirstResponder();
            self->view()->endEditing(true);
            // Reloads the replies so the new one appears.
            self->loadReplies();
          }));
}

void ITInviteMessageDetailsController::keyboardWillShow() {
  plat::Size size = scrollView->contentSize();
  // Extends the scroll area by kKeyboardScroll so that the lower lines can scroll above the
  // keyboard.
  scrollView->setContentSize(plat::Size{size.width, size.height + kKeyboardScroll});
  const Rect line = tempLabel ? tempLabel->convertRect(tempLabel->bounds(), scrollView.get()) : Rect();
  const double viewHeight = scrollView->frame().height();
  // When the tapped line would fall under the keyboard, scrolls until the line's bottom sits
  // kKeyboardScroll above the bottom of the visible area, since offset + viewHeight = line.maxY +
  // kKeyboardScroll. Without a tapped line, the rectangle at 0 is used.
  if (line.minY() + kKeyboardScroll > viewHeight) {
    scrollView->setContentOffset(plat::Point{0, line.minY() - viewHeight + kKeyboardScroll + line.height()}, true);
  }
}

void ITInviteMessageDetailsController::keyboardWillHide(double duration) {
  plat::Size size = scrollView->contentSize();
  plat::View::animate(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(duration)), [this, size] {
        // Shrinks the scroll area back by the same amount over the keyboard's own duration, never
        // below 0.
        scrollView->setContentSize(plat::Size{size.width, std::max(0.0, size.height - kKeyboardScroll)});
      });
  // The accessory goes with the keyboard.
  if (inputBar) inputBar->removeFromSuperview();
}

void ITInviteMessageDetailsController::back() {
  // The opener is told only after at least one successful post, so that it can reload its
  // messages.
  if (replied_) {
    if (auto opener = commentMessageDelete.lock()) opener->commentMessageSaveSucceed();
  }
  if (auto* nav = navigationController()) nav->popViewController(true);
}
