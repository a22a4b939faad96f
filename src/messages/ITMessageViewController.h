#pragma once
// The message centre: the logged-in user's messages as a paged list, each marked read on the server after a load,
// with the unread badge kept in step; a push refreshes it while it is on screen; rows are deleted by a swipe or, in
// the edit mode, by their check marks, the list refilled from the next page fetched ahead. A row answers the request
// its message carries and opens, through the shell, the page its message is about. The tab container and the hub
// hold one centre and set refreshFlag when they show it again. Main thread only.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITListPager.h"
#include "invitations/ITMeetingTimeDelete.h"
#include "messages/ITMessageInfoResponse.h"
#include "messages/ITmessageViewCell.h"
#include "places/ITNearByShopsmessageinfoDelete.h"

class ITBaseButton;
class ITSalonPasswordTools;
struct ITBaseResponse;

namespace plat {
class Button;
}

class ITMessageViewController : public ITBaseViewController,
                                public ITBaseTableViewDelegate,
                                public ITmessageViewCellDelegate,
                                public ITMeetingTimeDelete,
                                public ITNearByShopsmessageinfoDelete {
 public:
  static constexpr int kPageSize = 20;
  static constexpr double kBottomBarHeight = 49;
  static constexpr auto kEditBarDuration = std::chrono::milliseconds(250);

  ITMessageViewController();
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Set by the holder when it shows the centre again: the next appearance reloads the list.
  bool refreshFlag = false;
  void setRefreshFlag(bool value) { refreshFlag = value; }

  // --- the list
  // A push while on screen: the list's header refresh.
  void steupPull();
  // Fetches page `page` ahead into backupArray, for refilling after deletions.
  void loadNext(int page);
  void markAllMessageToIsRead(bool pageEmpty);
  // The badge events. What the server confirmed sticks whatever the screen, so they hang on no page.
  static void resetLocalMessageNumber();
  static void messageInfoPushNotification();

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& /*table*/, plat::IndexPath /*path*/) override {
    return ITmessageViewCell::kRowHeight;
  }
  bool hasHeightForRowAtIndexPath() const override { return true; }
  bool canEditRowAtIndexPath(ITBaseTableView& /*table*/, plat::IndexPath /*path*/) override { return true; }
  plat::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void commitEditingStyle(ITBaseTableView& table, plat::TableViewCellEditingStyle style, plat::IndexPath path) override;

  // --- deleting
  void deleteMessageWithModel(const ITMessageInfo& model, size_t formerRow);
  void processBackupArray();
  void editBarButtonItemClick();
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated);
  void selectAllBtnClick();
  void deleteBtnClick();
  std::string getCheckedMessageIDs() const;

  // --- a row's sender and page
  void messageTapdelegate(const std::string& userId) override;
  void linkUserInfoWithUserId(const std::string& userId);
  // A salon opens on the page of its kind (with or without speaker), which the message does not tell: the salon's
  // record, read first, does.
  void openSalon(const std::string& inviteId);

  // --- answers
  void acceptbuttonTapdelegate(ITBaseButton& button) override;
  void consentbuttonTapelegate(ITBaseButton& button) override;
  void repulsebuttonTapelegate(ITBaseButton& button) override;
  plat::IndexPath getIndexPathforEvent(plat::View& button);
  // The values an answer writes into its record once the server confirms it: accepted (or refused) and read.
  void setupStatus(const std::string& answerStatus = std::string(messages::kStatusAccepted));
  void setupInitialvalue();
  void messageInfoServiceWithapplicationId(const std::string& applicationId, const std::string& messageId,
                                           const char* isAccept, plat::IndexPath path, ITBaseButton& button);
  void receiveSalonApplicationWithapplicationId(const std::string& applicationId, const std::string& messageId,
                                                const char* isAccept, plat::IndexPath path, ITBaseButton& button);
  void acceptCancelApplicationWitmessageId(const std::string& messageId, const char* isAccept, plat::IndexPath path,
                                           ITBaseButton& button);
  void acceptInvitationSalonmessageId(const std::string& messageId, const char* isAccept, plat::IndexPath path,
                                      ITBaseButton& button);
  void messageInfoServiceWithmessageId(const std::string& messageId, const char* isAccept, plat::IndexPath path,
                                       ITBaseButton& button);
  void acceptInvitationWithMessageId(const std::string& messageId, const char* isAccept, plat::IndexPath path,
                                     const std::string& startTime, const std::string& endTime,
                                     const std::string& sellerId);
  // The row of the message, found by its id: its record takes the answer's values and is drawn again; nothing when
  // the message has left the list meanwhile.
  void reloadRowsAtIndexPathFromDataWithIndexPath(const std::string& messageId, const std::string& answerStatus,
                                                  const std::string& answerIsRead);
  // An answer the server confirmed: its row shows it at once, and the list is read again, since one answer may settle
  // other messages too (the last seat of an invitation turns the other applications down; the messages of one direct
  // invitation answer together).
  void answerSettled(const std::string& messageId, const std::string& answerStatus, const std::string& answerIsRead);

  // --- accepting a direct invitation
  void setupselectSellerandTimeWithmodels(const ITMessageInfo& model);
  void setupStatusupdatestartTime(const std::string& startTime, const std::string& endTime,
                                  const std::string& sellerId);
  void sendkeepanMessageInfoWithstartTime(const std::string& startTime, const std::string& stopTime) override;
  bool hasSendkeepanMessageInfoWithstartTime() const override { return true; }
  void sendMessageInfo(const std::vector<ITNearbyShops>& selection) override;
  bool hasSendMessageInfo() const override { return true; }
  void sendMessageInfo(const std::vector<ITNearbyShops>& selection, const std::string& startTime,
                       const std::string& stopTime) override;
  bool hasSendMessageInfoWithTimes() const override { return true; }
  void sendMessageInfoFromNearyByViewController(const std::vector<ITNearbyShops>& selection,
                                                const std::string& startTime, const std::string& stopTime,
                                                Completion complete) override;
  bool hasSendMessageInfoFromNearyByViewController() const override { return true; }

  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<core::ListPager<ITMessageInfoResponse>> pager;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::vector<ITMessageInfo> serviceMessageInfo;
  std::vector<ITMessageInfo> backupArray;
  std::vector<ITMessageInfo> chechedArray;
  bool isViewShow = false;
  std::shared_ptr<plat::View> bottomView;
  double bottomViewConstraintHeight = 0;
  std::shared_ptr<plat::Button> selectAllBtn, deleteBtn;
  std::shared_ptr<plat::Button> editBtn;

  // The answer in progress.
  ITMessageInfo messageFist;
  plat::IndexPath indexPath;
  std::string status, isRead;
  std::shared_ptr<ITkeepanappointmentDetailsResp> nearsellerModel, MeetingTimeModel;
  Completion fromNearybyCtrlComplete;

 private:
  // The common handling of an answer: the indicator, the call, then the toast and the row update for the message it
  // answered with the values pending when it was sent. `button` (none when the answer is carried on after the
  // password) ignores touches meanwhile when `holdButton`. The acceptance of a salon invitation names its salon in
  // `passwordSalon`: the server's refusal for the salon's password brings up its entry instead of a toast.
  void answer(std::function<ITBaseResponse()> call, ITBaseButton* button, bool holdButton,
              const std::string& passwordSalon = "");
  // The password of a salon whose invitation the server accepts only from one who gave it, asked over the list; its
  // right answer carries the acceptance of passwordMessage_ (the salon invitation last accepted) on.
  std::shared_ptr<ITSalonPasswordTools> passwordTools_;
  ITMessageInfo passwordMessage_;
  void layoutBars();
  // Moves backup records into the list until one is new to it; false when the backup ran out first.
  bool refillOne();
  bool listHolds(const std::string& messageId) const;
  // The answers the server confirmed since the list was last read, by message id: the next read, should it still have
  // one of them waiting (a reply that crossed the answer), shows the answer rather than offer it again.
  std::map<std::string, std::string> answers_;
  void keepAnswers(std::vector<ITMessageInfo>& records) const;
  std::vector<ITMessageInfo>* items();
  bool editing_ = false;
  bool observing_ = false;
};
