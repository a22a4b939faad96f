/*
 * Shows the paged message list of one invitation and connects it to the pages that write messages.
 * viewDidLoad builds the table, the new-message bar button, the empty view and the pager, whose
 * request calls CommentWithparentId for this invitation. A tapped row pushes a details page, and
 * the bar button pushes the editor. Both pages get this controller as their weak owner, and either
 * save callback reloads from page 1. The two static preview helpers build the same row and details
 * page for lists outside this controller.
 */
#include "invitations/ITInviteMessageListViewController.h"

#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteMessageDetailsController.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/commentMessageDelete.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

ITInviteMessageListViewController::ITInviteMessageListViewController() {
  setTitle(std::string("邀粉") + '\b' + "留言");
}

void ITInviteMessageListViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITInviteMessageListViewController>();
  tableview = plat::makeView<ITBaseMJTableView>("tableview", view()->bounds());
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableview->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableview->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableview);
  // The button calls messageOperate on this controller. Its identifier lets the item be found by
  // that name.
  auto reply = UIBarButtonItemExtension::itemWithTarget(me, &ITInviteMessageListViewController::messageOperate,
                                                        "icon_reply_image_normal", "icon_reply_image_normal");
  reply->customView()->setIdentifier("replyItem");
  navigationItem().setRightBarButtonItem(reply);
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_content_fans_emtpy");
  emptyAndErrorView->setFrame(tableview->bounds());
  tableview->addSubview(emptyAndErrorView);
  // The pager reads the table and the empty view built above, so it must be created after them.
  pager = core::ListPager<ITCommentResp>::make(self(), tableview, emptyAndErrorView);
  // The outer lambda reads inviteId each time the pager asks for a page. The closure it returns
  // holds its own copy of the id, so running that closure never touches the controller.
  pager->request = [this](int page) {
    return [inviteId = inviteId, page] {
      return ITInviteMessageService::CommentWithparentId(inviteId, ITCommentType::kInvite, kPageSize, page, "desc");
    };
  };
  // Runs after request is assigned, so the pager has something to call on its first load.
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITInviteMessageListViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                              plat::IndexPath path) {
  auto cell = ITInviteMessageCell::cellWithBaseTableView(table, path);
  cell->delegate = self<ITInviteMessageListViewController>();
  return cell;
}

double ITInviteMessageListViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // Builds and fills the real cell for the row and returns that cell's frame height, so each
  // height query costs one full cell setup.
  return cellForRowAtIndexPath(table, path)->frame().height();
}

void ITInviteMessageListViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // Returns null when the path has no model, and then the tap does nothing.
  const auto* message = table.index<ITCommentModel>(path);
  if (!message) return;
  auto page = std::make_shared<ITInviteMessageDetailsController>();
  // This controller becomes the page's weak owner, so a reply saved there comes back through
  // commentMessageSaveSucceed and reloads the list.
  page->commentMessageDelete = self<ITInviteMessageListViewController>();
  page->model = *message;
  page->inviteId = inviteId;
  // Without a navigation controller the page is built and then dropped.
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITInviteMessageListViewController::messageOperate() {
  auto editor = std::make_shared<ITInviteleaveMessageController>();
  editor->leaveWordType = 0;
  editor->inviteId = inviteId;
  editor->userId = userId;
  editor->inviteleaveMessageDelete = self<ITInviteMessageListViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

// The editor reports a new message here, and the list reloads from page 1.
void ITInviteMessageListViewController::inviteleaveMessageSaveSucceed() { pager->pullDown(1); }

void ITInviteMessageListViewController::commentMessageSaveSucceed() { pager->pullDown(1); }

// A tapped portrait opens the profile of the user id the cell reports.
void ITInviteMessageListViewController::messageTapdelegate(const std::string& userId_) {
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId_), true);
}

// The userId defaults to empty and is only handed on to the message editor.
std::shared_ptr<ITInviteMessageListViewController> ITInviteMessageListViewController::initWithInviteId(
    const std::string& inviteId, const std::string& userId) {
  auto page = std::make_shared<ITInviteMessageListViewController>();
  page->inviteId = inviteId;
  page->userId = userId;
  return page;
}

// Unlike the table's own rows, this cell comes from a plain table view with the delegate given by
// the caller. A row outside the messages gets an unfilled cell; with 3 messages, row 3 stays
// empty.
std::shared_ptr<ITInviteMessageCell> ITInviteMessageListViewController::previewCell(
    plat::TableView& table, plat::IndexPath path, const std::vector<ITCommentModel>& messages,
    std::weak_ptr<ITMessageCellDelegate> delegate) {
  auto cell = ITInviteMessageCell::cellWithTableView(table, path);
  cell->delegate = std::move(delegate);
  if (path.row >= 0 && static_cast<size_t>(path.row) < messages.size()) {
    cell->setTableViewModel(messages[static_cast<size_t>(path.row)]);
  }
  return cell;
}

std::shared_ptr<ITInviteMessageDetailsController> ITInviteMessageListViewController::previewMessagePage(
    const std::vector<ITCommentModel>& messages, plat::IndexPath path, const std::string& inviteId,
    std::weak_ptr<commentMessageDelete> owner) {
  // Guards both ends: with 5 messages, row 5 or row -1 returns null and no page is built.
  if (path.row < 0 || static_cast<size_t>(path.row) >= messages.size()) return nullptr;
  auto page = std::make_shared<ITInviteMessageDetailsController>();
  page->commentMessageDelete = std::move(owner);
  page->model = messages[static_cast<size_t>(path.row)];
  page->inviteId = inviteId;
  return page;
}
