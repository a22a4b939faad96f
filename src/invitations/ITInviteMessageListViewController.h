#pragma once
// Every message of one invitation, newest first, twenty a page, with a button for a new message; a row opens the
// message with its replies. Reloads from the first page after a message or a reply was sent from here. Main thread
// only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITListPager.h"
#include "invitations/ITCommentResp.h"
#include "invitations/ITInviteMessageCell.h"
#include "invitations/InviteleaveMessageDelete.h"
#include "invitations/commentMessageDelete.h"

class ITInviteMessageDetailsController;

class ITInviteMessageListViewController : public ITBaseViewController,
                                          public ITBaseTableViewDelegate,
                                          public ITMessageCellDelegate,
                                          public InviteleaveMessageDelete,
                                          public commentMessageDelete {
 public:
  static constexpr int kPageSize = 20;

  ITInviteMessageListViewController();
  static std::shared_ptr<ITInviteMessageListViewController> initWithInviteId(const std::string& inviteId,
                                                                             const std::string& userId = "");
  // The newest messages as both details pages of an invitation preview them: the row at the path (its portrait
  // reporting to the delegate), and the page of the message at the path (null past the messages), which tells the
  // owner of a saved reply.
  static std::shared_ptr<ITInviteMessageCell> previewCell(plat::TableView& table, plat::IndexPath path,
                                                          const std::vector<ITCommentModel>& messages,
                                                          std::weak_ptr<ITMessageCellDelegate> delegate);
  static std::shared_ptr<ITInviteMessageDetailsController> previewMessagePage(
      const std::vector<ITCommentModel>& messages, plat::IndexPath path, const std::string& inviteId,
      std::weak_ptr<commentMessageDelete> owner);
  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  void messageOperate();
  void inviteleaveMessageSaveSucceed() override;
  void commentMessageSaveSucceed() override;
  void messageTapdelegate(const std::string& userId) override;

  std::string inviteId;
  std::string userId;
  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<core::ListPager<ITCommentResp>> pager;

 private:
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
};
