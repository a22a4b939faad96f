#include "messages/ITMessageViewController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITBaseButton.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/Shell.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "messages/ITMessageInfoService.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/MessageEvents.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITSalonPasswordTools.h"

using plat::Rect;

namespace {

constexpr const char* kEditTitle = "编辑";
constexpr const char* kCancelTitle = "取消";

void logReply(const char* what, const ITBaseResponse& reply) {
  plat::log(what, reply.code + (reply.msg.empty() ? std::string() : " " + reply.msg));
}

}  // namespace

ITMessageViewController::ITMessageViewController() { setTitle("消息"); }

void ITMessageViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(241, 241, 241));
  auto me = self<ITMessageViewController>();
  const double W = root.bounds().width(), H = root.bounds().height();
  tableview = plat::makeView<ITBaseMJTableView>("tableview", Rect(0, 0, W, H));
  tableview->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableview->setTableFooterView(std::make_shared<plat::View>(Rect(0, 0, W, 0)));
  tableview->setBackgroundColor(plat::Color::rgb(241, 241, 241));
  tableview->setAllowsSelectionDuringEditing(true);
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  root.addSubview(tableview);

  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_message_emtpy");
  emptyAndErrorView->setFrame(Rect(0, 0, W, H));
  tableview->addSubview(emptyAndErrorView);

  bottomView = core::makeBox("bottomView", Rect(0, H, W, 0), &root);
  bottomView->setBackgroundColor(plat::Color::whiteColor());
  bottomView->setClipsToBounds(true);
  bottomView->setHidden(true);
  selectAllBtn = core::makeButton("selectAllBtn", "全选", Rect(0, 0, W / 2, kBottomBarHeight), bottomView.get(), me,
                                  &ITMessageViewController::selectAllBtnClick);
  deleteBtn = core::makeButton("deleteBtn", "删除", Rect(W / 2, 0, W / 2, kBottomBarHeight), bottomView.get(), me,
                               &ITMessageViewController::deleteBtnClick, plat::Color::red());
  bottomViewConstraintHeight = 0;
  layoutBars();

  auto item =
      UIBarButtonItemExtension::itemRightWithTarget(me, kEditTitle, &ITMessageViewController::editBarButtonItemClick);
  editBtn = std::dynamic_pointer_cast<plat::Button>(item->customView());
  if (editBtn) editBtn->setIdentifier("editBtn");
  navigationItem().setRightBarButtonItem(item);

  pager = core::ListPager<ITMessageInfoResponse>::make(self(), tableview, emptyAndErrorView);
  pager->toast = core::PageToast::Code;
  pager->shape = [this](std::vector<ITMessageInfo> records) {
    keepAnswers(records);
    return records;
  };
  pager->request = [this](int page) {
    if (page == 1 && editing_) chechedArray.clear();
    return [userId = ITCommonUtil::getUserId(), page] {
      return ITMessageInfoService::getMessageListWithuserId(userId, kPageSize, page);
    };
  };
  pager->onPage = [this](const ITMessageInfoResponse& reply, core::PageLoad load) {
    logReply("getMessageList", reply);
    if (load == core::PageLoad::Next) return loadNext(tableview->currentPageNo());
    if (reply.isSuccessed()) {
      serviceMessageInfo = reply.result.list;
      markAllMessageToIsRead(reply.result.list.empty());
      // The list read after an answer was shown with it: from now on the server's word alone counts.
      answers_.clear();
    }
    loadNext(2);
  };
  pager->reload();

  passwordTools_ = std::make_shared<ITSalonPasswordTools>(
      weakSelf<ITBaseViewController>(), [weak = weakSelf<ITMessageViewController>()] {
        auto page = weak.lock();
        if (!page) return;
        // The invitation whose acceptance asked for the password, accepted again, its row wherever it is now.
        page->messageFist = page->passwordMessage_;
        page->setupStatus();
        page->answer(
            [id = page->messageFist.messageId] {
              return ITMessageInfoService::acceptInvitationSalonWithmessageId(id, messages::kAccept);
            },
            nullptr, false, page->messageFist.inviteId);
      });
}

void ITMessageViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  isViewShow = true;
  if (refreshFlag) {
    pager->reload();
    refreshFlag = false;
  }
  if (!observing_) {
    observing_ = true;
    plat::Application::current().notificationCenter().addObserver(
        this, messages::kMessageInfoLoadEvent, [weak = weakSelf<ITMessageViewController>()](const plat::Notification&) {
          if (auto page = weak.lock()) page->steupPull();
        });
  }
}

void ITMessageViewController::viewDidDisappear(bool animated) {
  ITBaseViewController::viewDidDisappear(animated);
  if (editing_) setEditing(false, false);
  isViewShow = false;
  observing_ = false;
  plat::Application::current().notificationCenter().removeObserver(this, messages::kMessageInfoLoadEvent);
}

void ITMessageViewController::steupPull() { pager->reload(); }

std::vector<ITMessageInfo>* ITMessageViewController::items() { return tableview->rows<ITMessageInfo>(); }

bool ITMessageViewController::listHolds(const std::string& messageId) const {
  const auto* rows = tableview->rows<ITMessageInfo>();
  return rows &&
         std::any_of(rows->begin(), rows->end(), [&](const ITMessageInfo& m) { return m.messageId == messageId; });
}

void ITMessageViewController::loadNext(int page) {
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId(), page] {
        return ITMessageInfoService::getMessageListWithuserId(userId, kPageSize, page);
      },
      whileShown<ITMessageViewController>([](const auto& me, ITMessageInfoResponse reply) {
        if (reply.isSuccessed() && !reply.result.list.empty()) me->backupArray = std::move(reply.result.list);
      }));
}

void ITMessageViewController::keepAnswers(std::vector<ITMessageInfo>& records) const {
  for (auto& m : records) {
    const auto it = answers_.find(m.messageId);
    if (it == answers_.end() || m.status != messages::kStatusAudit) continue;
    m.status = it->second;
    m.isRead = "1";
  }
}

void ITMessageViewController::answerSettled(const std::string& messageId, const std::string& answerStatus,
                                            const std::string& answerIsRead) {
  if (!answerStatus.empty()) answers_[messageId] = answerStatus;
  reloadRowsAtIndexPathFromDataWithIndexPath(messageId, answerStatus, answerIsRead);
  pager->reload();
}

void ITMessageViewController::markAllMessageToIsRead(bool pageEmpty) {
  const int64_t count = ITMessageNotificationManager::shareInstance()->getMessageNumber();
  if (pageEmpty) {
    if (count > 0) resetLocalMessageNumber();
    return;
  }
  // Everything is read on the server: the badge says so, also when the centre was left before the reply.
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITMessageInfoService::changeIsReadAllWithUser(userId); },
      [count](const ITBaseResponse& reply) {
        if (reply.isSuccessed() && count > 0) resetLocalMessageNumber();
      });
}

void ITMessageViewController::resetLocalMessageNumber() {
  ITMessageNotificationManager::shareInstance()->postMessageNotification(messages::badgeEvent(messages::kResetStatus));
}

void ITMessageViewController::messageInfoPushNotification() {
  ITMessageNotificationManager::shareInstance()->postMessageNotification(messages::badgeEvent(messages::kDeleteStatus));
}

std::shared_ptr<plat::TableViewCell> ITMessageViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                    plat::IndexPath path) {
  auto cell = ITmessageViewCell::cellWithBaseTableView(table, path);
  cell->delegate = plat::WeakRef<ITmessageViewCellDelegate>(self<ITMessageViewController>());
  const bool isChecked = editing_ && std::any_of(chechedArray.begin(), chechedArray.end(), [&](const ITMessageInfo& m) {
                           return m.messageId == cell->models.messageId;
                         });
  cell->setChecked(isChecked);
  return cell;
}

plat::TableViewCellEditingStyle ITMessageViewController::editingStyleForRowAtIndexPath(ITBaseTableView&,
                                                                                       plat::IndexPath) {
  return editing_ ? plat::TableViewCellEditingStyle::None : plat::TableViewCellEditingStyle::Delete;
}

void ITMessageViewController::commitEditingStyle(ITBaseTableView&, plat::TableViewCellEditingStyle style,
                                                 plat::IndexPath path) {
  if (style != plat::TableViewCellEditingStyle::Delete) return;
  const auto* record = tableview->index<ITMessageInfo>(path);
  if (!record) return;
  ITMessageInfo model = *record;
  const size_t row = static_cast<size_t>(path.row);
  tableview->remove(row);
  std::erase_if(backupArray, [&](const ITMessageInfo& m) { return m.messageId == model.messageId; });
  deleteMessageWithModel(model, row);
  processBackupArray();
}

void ITMessageViewController::deleteMessageWithModel(const ITMessageInfo& model, size_t formerRow) {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = model.messageId] { return ITMessageInfoService::deleteMessageWithMessageId(id); },
      core::settleThen(
          [unread = model.isRead == "0"](const ITBaseResponse& reply) {
            if (reply.isSuccessed() && unread) messageInfoPushNotification();
          },
          whileShown<ITMessageViewController>([model, formerRow](const auto& me, const ITBaseResponse& reply) {
            me->dismissLoading();
            logReply("deleteMessage", reply);
            if (reply.isSuccessed()) return;
            // The message is still the user's: its row comes back where it was.
            if (!me->listHolds(model.messageId)) me->tableview->add(formerRow, model);
            ITUIToastUtil::showCloseToastRes(reply.msg, me->view().get());
          })));
}

bool ITMessageViewController::refillOne() {
  while (!backupArray.empty()) {
    ITMessageInfo next = std::move(backupArray.front());
    backupArray.erase(backupArray.begin());
    if (listHolds(next.messageId)) continue;
    tableview->add(std::move(next));
    return true;
  }
  return false;
}

void ITMessageViewController::processBackupArray() {
  refillOne();
  if (!backupArray.empty()) return;
  loadNext(tableview->currentPageNo());
}

// --- edit mode

void ITMessageViewController::editBarButtonItemClick() { setEditing(!editing_, true); }

void ITMessageViewController::setEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  if (editing && tableview->isEditing()) tableview->setEditing(false, animated);
  editing_ = editing;
  tableview->hideDeleteConfirmation();
  tableview->setEditing(editing, animated);
  if (editBtn) editBtn->setTitle(tableview->isEditing() ? kCancelTitle : kEditTitle);
  bottomViewConstraintHeight = editing ? kBottomBarHeight : 0;
  auto change = [me = self<ITMessageViewController>(), editing] {
    me->bottomView->setHidden(!editing);
    me->layoutBars();
  };
  auto done = [me = self<ITMessageViewController>()](bool) {
    if (!me->editing_ && !me->chechedArray.empty()) {
      me->chechedArray.clear();
      me->tableview->reloadData();
    }
  };
  if (animated) {
    plat::View::animate(kEditBarDuration, change, done);
  } else {
    change();
    done(true);
  }
}

void ITMessageViewController::layoutBars() {
  const auto bounds = view()->bounds();
  tableview->setFrame(Rect(0, 0, bounds.width(), bounds.height() - bottomViewConstraintHeight));
  bottomView->setFrame(
      Rect(0, bounds.height() - bottomViewConstraintHeight, bounds.width(), bottomViewConstraintHeight));
}

void ITMessageViewController::selectAllBtnClick() {
  const auto* rows = items();
  if (!rows || rows->empty()) return;
  chechedArray = *rows;
  tableview->reloadData();
}

std::string ITMessageViewController::getCheckedMessageIDs() const {
  std::string ids;
  for (const auto& m : chechedArray) ids += (ids.empty() ? "" : ";") + m.messageId;
  return ids;
}

void ITMessageViewController::deleteBtnClick() {
  if (chechedArray.empty()) return ITUIToastUtil::showRemindToastRes("tips_message_checked_empty", view().get());
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [ids = getCheckedMessageIDs()] { return ITMessageInfoService::deleteMessageWithMessageId(ids); },
      whileShown<ITMessageViewController>([checkedNow = chechedArray](const auto& me, ITBaseResponse reply) {
        me->dismissLoading();
        logReply("deleteMessage", reply);
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.msg, me->view().get());
        auto wasChecked = [&](const ITMessageInfo& m) {
          return std::any_of(checkedNow.begin(), checkedNow.end(),
                             [&](const ITMessageInfo& c) { return c.messageId == m.messageId; });
        };
        std::erase_if(me->backupArray, wasChecked);
        size_t removed = 0;
        if (auto* rows = me->items()) {
          const size_t before = rows->size();
          std::erase_if(*rows, wasChecked);
          removed = before - rows->size();
        }
        bool askedForMore = false;
        for (size_t i = 0; i < removed; ++i) {
          if (me->refillOne()) continue;
          if (!askedForMore) me->loadNext(me->tableview->currentPageNo());
          askedForMore = true;
        }
        me->tableview->reloadData();
        me->setEditing(false, true);
      }));
}

// --- rows and routes

void ITMessageViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* record = table.index<ITMessageInfo>(path);
  if (!record) return;
  if (editing_) {
    auto it = std::find_if(chechedArray.begin(), chechedArray.end(),
                           [&](const ITMessageInfo& m) { return m.messageId == record->messageId; });
    const bool nowChecked = it == chechedArray.end();
    if (nowChecked) {
      chechedArray.push_back(*record);
    } else {
      chechedArray.erase(it);
    }
    if (auto* cell = dynamic_cast<ITmessageViewCell*>(static_cast<plat::TableView&>(*tableview).cellForRow(path)))
      cell->setChecked(nowChecked);
    tableview->deselectRow(path, false);
    return;
  }
  IT_LOG("message " + record->messageId + " " + record->type);
  tableview->deselectRow(path, false);
  setupInitialvalue();
  const ITMessageInfo m = *record;
  const bool mine = m.invitePublisher == ITCommonUtil::getUserId();
  const bool accepted = m.status == messages::kStatusAccepted;
  auto shell = core::Shell::current();
  auto profile = [&] {
    shell->openRoute(core::kUserInfoRoute, {{"userId", m.fromUser.userId}, {"permission", "permission"}});
  };
  auto open = [&](std::string_view route) { shell->openRoute(route, {{"inviteId", m.inviteId}}); };
  if (m.type == messages::kRequestAppointment || m.type == messages::kCancel) {
    if (accepted && !mine) return open(core::kAppointmentDetailsRoute);
    return profile();
  }
  if (m.type == messages::kRequestLookInformation) return profile();
  if (m.type == messages::kInvitation) {
    return open(mine ? core::kInviteDetailsRoute : core::kAppointmentDetailsRoute);
  }
  if (m.type == messages::kRequestSalonAppointment) {
    if (accepted && !mine) return openSalon(m.inviteId);
    return profile();
  }
  if (m.type == messages::kInvitationSalon) return openSalon(m.inviteId);
  // Only a speaker salon has an auction to tell of.
  if (m.type == messages::kAuction) return open(core::kSalonDetailsRoute);
  if (m.type == messages::kMoney) shell->openRoute(core::kWalletRoute, nlohmann::json::object());
}

void ITMessageViewController::openSalon(const std::string& inviteId) {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId, userId = ITCommonUtil::getUserId()] {
        return ITkeepanappointmentDetailsService::getSalonInviteInfoWithinviteId(inviteId, userId);
      },
      whileShown<ITMessageViewController>([inviteId](const auto& me, const ITSalonDetailResponse& reply) {
        me->dismissLoading();
        logReply("getSalonInviteInfo", reply);
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.code, me->view().get());
        core::Shell::current()->openRoute(
            reply.result.allowBidding ? core::kSalonDetailsRoute : core::kNospeakerSalonDetailsRoute,
            {{"inviteId", inviteId}});
      }));
}

void ITMessageViewController::messageTapdelegate(const std::string& userId) { linkUserInfoWithUserId(userId); }

void ITMessageViewController::linkUserInfoWithUserId(const std::string& userId) {
  if (userId == messages::kSystemSenderId) return;
  core::Shell::current()->openRoute(core::kUserInfoRoute, {{"userId", userId}});
}

// --- answers

plat::IndexPath ITMessageViewController::getIndexPathforEvent(plat::View& button) {
  const plat::Rect frame = button.frame();
  const plat::Point point =
      button.superview() ? button.superview()->convertPoint(frame.center(), tableview.get()) : frame.center();
  return tableview->indexPathForRowAtPoint(point).value_or(plat::IndexPath{0, -1});
}

void ITMessageViewController::setupStatus(const std::string& answerStatus) {
  status = answerStatus;
  isRead = "1";
}

void ITMessageViewController::setupInitialvalue() {
  status.clear();
  isRead.clear();
}

void ITMessageViewController::acceptbuttonTapdelegate(ITBaseButton& button) {
  const auto* record = std::any_cast<ITMessageInfo>(&button.obj);
  if (!record) return;
  indexPath = getIndexPathforEvent(button);
  messageFist = *record;
  const std::string& type = messageFist.type;
  const std::string& id = messageFist.messageId;
  if (type == messages::kInvitation) return setupselectSellerandTimeWithmodels(messageFist);
  if (type == messages::kRequestAppointment) {
    setupStatus();
    return messageInfoServiceWithapplicationId(messageFist.appointmentId, id, messages::kAccept, indexPath, button);
  }
  if (type == messages::kCancel) {
    setupStatus();
    return acceptCancelApplicationWitmessageId(id, messages::kAccept, indexPath, button);
  }
  if (type == messages::kRequestSalonAppointment) {
    setupStatus();
    return receiveSalonApplicationWithapplicationId(messageFist.appointmentId, id, messages::kAccept, indexPath,
                                                    button);
  }
  if (type == messages::kInvitationSalon) {
    setupStatus();
    acceptInvitationSalonmessageId(id, messages::kAccept, indexPath, button);
  }
}

void ITMessageViewController::consentbuttonTapelegate(ITBaseButton& button) {
  const auto* record = std::any_cast<ITMessageInfo>(&button.obj);
  if (!record) return;
  indexPath = getIndexPathforEvent(button);
  messageFist = *record;
  setupStatus(std::string(messages::kStatusAccepted));
  messageInfoServiceWithmessageId(messageFist.messageId, messages::kAccept, indexPath, button);
}

void ITMessageViewController::repulsebuttonTapelegate(ITBaseButton& button) {
  const auto* record = std::any_cast<ITMessageInfo>(&button.obj);
  if (!record) return;
  indexPath = getIndexPathforEvent(button);
  messageFist = *record;
  setupStatus(std::string(messages::kStatusFails));
  messageInfoServiceWithmessageId(messageFist.messageId, messages::kRefuse, indexPath, button);
}

void ITMessageViewController::messageInfoServiceWithapplicationId(const std::string& applicationId,
                                                                  const std::string& messageId, const char* isAccept,
                                                                  plat::IndexPath, ITBaseButton& button) {
  answer([=] { return ITMessageInfoService::receiveApplicationWithapplicationId(applicationId, messageId, isAccept); },
         &button, true);
}

void ITMessageViewController::receiveSalonApplicationWithapplicationId(const std::string& applicationId,
                                                                       const std::string& messageId,
                                                                       const char* isAccept, plat::IndexPath,
                                                                       ITBaseButton& button) {
  answer(
      [=] {
        return ITMessageInfoService::receiveSalonApplicationWithapplicationId(applicationId, messageId, isAccept);
      },
      &button, true);
}

void ITMessageViewController::acceptCancelApplicationWitmessageId(const std::string& messageId, const char* isAccept,
                                                                  plat::IndexPath, ITBaseButton& button) {
  answer([=] { return ITMessageInfoService::acceptCancelApplicationWithMessageId(messageId, isAccept); }, &button,
         true);
}

void ITMessageViewController::acceptInvitationSalonmessageId(const std::string& messageId, const char* isAccept,
                                                             plat::IndexPath, ITBaseButton& button) {
  passwordMessage_ = messageFist;
  // An acceptance the server would refuse for the password is not sent again until the password was heard right.
  if (passwordTools_->asksFirst(messageFist.inviteId)) return;
  // Its button stays active while the call runs.
  answer([=] { return ITMessageInfoService::acceptInvitationSalonWithmessageId(messageId, isAccept); }, &button, false,
         messageFist.inviteId);
}

void ITMessageViewController::messageInfoServiceWithmessageId(const std::string& messageId, const char* isAccept,
                                                              plat::IndexPath, ITBaseButton& button) {
  answer([=] { return ITMessageInfoService::acceptLookRequestWithmessageId(messageId, isAccept); }, &button, true);
}

void ITMessageViewController::answer(std::function<ITBaseResponse()> call, ITBaseButton* button, bool holdButton,
                                     const std::string& passwordSalon) {
  showLoading();
  if (button && holdButton) button->setUserInteractionEnabled(false);
  std::weak_ptr<plat::View> weakButton;
  if (button) weakButton = button->weak_from_this();
  ITAsynTaskExcutor::executeAsynTask(
      std::move(call),
      core::settleThen(
          [](const ITBaseResponse& reply) {
            if (reply.isSuccessed()) messageInfoPushNotification();
          },
          whileShown<ITMessageViewController>([weakButton, id = messageFist.messageId, answered = status, read = isRead,
                                               passwordSalon](const auto& me, const ITBaseResponse& reply) {
            me->dismissLoading();
            logReply("answer", reply);
            if (!passwordSalon.empty() && me->passwordTools_->refused(reply.code, passwordSalon)) {
              // The entry is up; its right answer sends the acceptance again.
            } else if (reply.isSuccessed()) {
              ITUIToastUtil::showCompleteToastRes(reply.msg, me->view().get());
              me->answerSettled(id, answered, read);
            } else {
              ITUIToastUtil::showCloseToastRes(reply.msg, me->view().get());
              // Refused: settled meanwhile, here or by what it concerns, so the rows show the server's word rather
              // than an answer it did not take.
              me->pager->reload();
            }
            if (auto b = weakButton.lock()) b->setUserInteractionEnabled(true);
          })));
}

void ITMessageViewController::reloadRowsAtIndexPathFromDataWithIndexPath(const std::string& messageId,
                                                                         const std::string& answerStatus,
                                                                         const std::string& answerIsRead) {
  auto* rows = items();
  if (!rows) return;
  auto it = std::find_if(rows->begin(), rows->end(), [&](const ITMessageInfo& m) { return m.messageId == messageId; });
  if (it == rows->end()) return;
  if (!answerStatus.empty()) it->status = answerStatus;
  if (!answerIsRead.empty()) it->isRead = answerIsRead;
  const plat::IndexPath path{0, static_cast<int>(it - rows->begin())};
  tableview->reloadRows({path}, plat::TableViewRowAnimation::Automatic);
  tableview->reloadData();
}

// --- direct invitations

void ITMessageViewController::setupselectSellerandTimeWithmodels(const ITMessageInfo& model) {
  const bool seller = !ITStringUtil::stringIsEmpty(model.sellerId);
  const bool noStart = ITStringUtil::stringIsEmpty(model.startTime);
  const bool noEnd = ITStringUtil::stringIsEmpty(model.endTime);
  auto* nav = navigationController();
  auto me = self<ITMessageViewController>();
  auto meetingTime = [&](bool leadsToPicker) {
    MeetingTimeModel = std::make_shared<ITkeepanappointmentDetailsResp>();
    MeetingTimeModel->result.startTime = model.startTime;
    MeetingTimeModel->result.endTime = model.endTime;
    MeetingTimeModel->result.sellerId = model.sellerId;
    auto page = std::make_shared<ITMeetingTimeViewController>();
    page->meetingTimeDelegate = me;
    if (leadsToPicker) page->nearByshopDelegate = me;
    page->detailModel = MeetingTimeModel;
    page->inviteId = model.inviteId;
    page->isMessageType = true;
    if (nav) nav->pushViewController(page, true);
  };
  if (seller) {
    if (noStart && noEnd) return meetingTime(false);
    return setupStatusupdatestartTime(model.startTime, model.endTime, model.sellerId);
  }
  if (!noStart && !noEnd) {
    nearsellerModel = std::make_shared<ITkeepanappointmentDetailsResp>();
    auto picker = std::make_shared<ITNearByShopsViewController>();
    picker->nearByshopDelegate = me;
    picker->detailModel = nearsellerModel;
    picker->inviteId = model.inviteId;
    picker->isMessageType = true;
    if (nav) nav->pushViewController(picker, true);
    return;
  }
  meetingTime(true);
}

void ITMessageViewController::setupStatusupdatestartTime(const std::string& startTime, const std::string& endTime,
                                                         const std::string& sellerId) {
  setupStatus();
  acceptInvitationWithMessageId(messageFist.messageId, messages::kAccept, indexPath, startTime, endTime, sellerId);
}

void ITMessageViewController::acceptInvitationWithMessageId(const std::string& messageId, const char* isAccept,
                                                            plat::IndexPath, const std::string& startTime,
                                                            const std::string& endTime, const std::string& sellerId) {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [=] {
        return ITMessageInfoService::acceptInvitationWithMessageId(messageId, isAccept, startTime, endTime, sellerId);
      },
      core::settleThen(
          [](const ITBaseResponse& reply) {
            if (reply.isSuccessed()) messageInfoPushNotification();
          },
          whileShown<ITMessageViewController>(
              [messageId, answered = status, read = isRead](const auto& me, const ITBaseResponse& reply) {
                me->dismissLoading();
                logReply("acceptInvitation", reply);
                if (auto complete = std::exchange(me->fromNearybyCtrlComplete, nullptr)) {
                  complete(reply);
                } else if (reply.isSuccessed()) {
                  ITUIToastUtil::showCompleteToastRes(reply.msg, me->view().get());
                } else {
                  ITUIToastUtil::showCloseToastRes(reply.msg, me->view().get());
                }
                if (reply.isSuccessed()) {
                  me->answerSettled(messageId, answered, read);
                } else {
                  me->pager->reload();
                }
              })));
}

void ITMessageViewController::sendkeepanMessageInfoWithstartTime(const std::string& startTime,
                                                                 const std::string& stopTime) {
  setupStatusupdatestartTime(startTime, stopTime, messageFist.sellerId);
}

void ITMessageViewController::sendMessageInfo(const std::vector<ITNearbyShops>& selection) {
  if (selection.empty()) return;
  setupStatusupdatestartTime(messageFist.startTime, messageFist.endTime, selection.front().sellerId);
}

void ITMessageViewController::sendMessageInfo(const std::vector<ITNearbyShops>& selection, const std::string& startTime,
                                              const std::string& stopTime) {
  if (selection.empty()) return;
  setupStatusupdatestartTime(startTime, stopTime, selection.front().sellerId);
}

void ITMessageViewController::sendMessageInfoFromNearyByViewController(const std::vector<ITNearbyShops>& selection,
                                                                       const std::string& startTime,
                                                                       const std::string& stopTime,
                                                                       Completion complete) {
  fromNearybyCtrlComplete = std::move(complete);
  sendMessageInfo(selection, startTime, stopTime);
}
