/*
 * Lets the organiser search users and invite one of them into a salon. viewDidLoad builds the
 * search bar, the paged table with its empty view, and a dark cover over the table while typing.
 * The pager's request reads the keyword, and both search and return restart the list. Picking a
 * row checks appointmentUserList and asks for confirmation in an alert; clickedButtonAtIndex
 * checks again, and invite sends the call chosen by invitationType. On success the delegate is
 * told and the page pops itself.
 */
#include "salons/ITsalonInvitationUserViewController.h"

#include <chrono>
#include <cstdio>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITsalonInvitationUserTableViewCell.h"

using plat::Rect;
using namespace std::chrono_literals;

namespace {

constexpr double kSearchHeight = 44;
// Also the key by which clickedButtonAtIndex recognises this page's own confirmation alert.
constexpr const char* kAlertTitle = "邀请";

}  // namespace

ITsalonInvitationUserViewController::ITsalonInvitationUserViewController() { setTitle("邀请"); }

void ITsalonInvitationUserViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITsalonInvitationUserViewController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  // A fresh load starts with no remembered keyword.
  searchBarStr.clear();
  searchBarText = plat::makeView<ITSearchBar>("searchBarText", Rect(8, 4, W - 16, kSearchHeight - 8));
  // Both delegates hold the page weakly, so the search bar does not keep the page alive.
  searchBarText->searchDelegate =
      plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITsalonInvitationUserViewController>(me));
  searchBarText->setDelegate(
      plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITsalonInvitationUserViewController>(me)));
  root.addSubview(searchBarText);
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kSearchHeight, W, H - kSearchHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(tableView);
  // The empty view sits inside the table and is already showing before any search has been made.
  emptyAndErrorView_ = ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("salon_invite_user_empty"),
                                                               "tips_salon_invite_userList_empty");
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  emptyAndErrorView_->showEmptyView();
  // Added after the table and over the same area, and a tap on it ends editing. Its alpha is 0
  // here and rises to 0.7 only while the field is being edited.
  cover = plat::makeView<plat::Button>("cover", Rect(0, kSearchHeight, W, H - kSearchHeight));
  cover->setAccessibilityValue("关闭");
  cover->setBackgroundColor(plat::Color::black());
  cover->setAlpha(0);
  cover->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  std::weak_ptr<ITsalonInvitationUserViewController> weak = me;
  cover->addTarget(
      [weak](plat::Control&) {
        // The page is held weakly, so a tap that arrives after the page is gone does nothing.
        if (auto page = weak.lock()) page->hiddenKeyboard();
      },
      plat::kControlEventTouchUpInside);
  root.addSubview(cover);

  // The pager drives the table's pages and its empty view, and turns each page number into a task
  // through request.
  pager = core::ListPager<ITHomeSerachResponse>::make(self(), tableView, emptyAndErrorView_);
  pager->toast = core::PageToast::Message;
  pager->request = [weak](int page) {
    std::string keyword;
    if (auto owner = weak.lock()) {
      // A first page takes the field's text; later pages keep asking for the keyword of that first page, so the
      // list never mixes the results of two searches.
      if (page == 1) owner->searchBarStr = owner->searchBarText->text();
      keyword = owner->searchBarStr;
    }
    // The keyword and page are copied into the task, so the task never touches the page when it
    // runs.
    return [keyword, page] { return ITHomeSearchService::userListWithkeyword(keyword, kPageSize, page); };
  };
}

void ITsalonInvitationUserViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // The keyboard opens as soon as the page shows, and closes as the page leaves.
  searchBarText->becomeFirstResponder();
}

void ITsalonInvitationUserViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  searchBarText->resignFirstResponder();
}

void ITsalonInvitationUserViewController::didBeginEditing(plat::TextField&) {
  // Fades the cover in over half a second when typing starts, and didEndEditing fades it back out.
  plat::View::animate(500ms, [c = cover] { c->setAlpha(0.7); });
}

void ITsalonInvitationUserViewController::didEndEditing(plat::TextField&) {
  plat::View::animate(500ms, [c = cover] { c->setAlpha(0); });
}

// A search refreshes the list from its header instead of calling the service here, so the keyword
// is read by the pager's request.
void ITsalonInvitationUserViewController::searchButtonClicked(ITSearchBar&) { tableView->beginRefreshingHeader(); }

bool ITsalonInvitationUserViewController::shouldReturn(plat::TextField&) {
  // Return closes the keyboard before starting the same refresh as the search button.
  searchBarText->resignFirstResponder();
  tableView->beginRefreshingHeader();
  return true;
}

std::shared_ptr<plat::TableViewCell> ITsalonInvitationUserViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                                plat::IndexPath path) {
  auto cell = ITsalonInvitationUserTableViewCell::cellWithTableView(table, path);
  // A row with no user behind it is returned unfilled.
  if (const auto* user = table.index<ITUser>(path)) cell->setUser(*user);
  return cell;
}

double ITsalonInvitationUserViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITsalonInvitationUserTableViewCell::kHeight;
}

// A linear scan by user id, so an empty list refuses no one.
bool ITsalonInvitationUserViewController::alreadyIn(const std::string& id) const {
  for (const auto& u : appointmentUserList) {
    if (u.userId == id) return true;
  }
  return false;
}

void ITsalonInvitationUserViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* user = table.index<ITUser>(path);
  if (!user) return;
  // Stored for the alert's answer, which arrives later in clickedButtonAtIndex.
  beUserId = user->userId;
  if (alreadyIn(beUserId)) {
    return ITUIToastUtil::showRemindToastRes("tips_salon_invite_userList_select_repetition", view().get());
  }
  const std::string message = "是否邀请" + user->userName + "加入" + inviteTitie + "?";
  auto alert = std::make_shared<plat::AlertView>(
      kAlertTitle, message, plat::WeakRef<plat::AlertViewDelegate>(self<ITsalonInvitationUserViewController>()), "确定",
      std::vector<std::string>{"取消"});
  alert->show();
}

void ITsalonInvitationUserViewController::clickedButtonAtIndex(plat::AlertView& alert, int index) {
  // Any other alert, or any answer but index 0, is ignored; index 0 is taken as the confirming
  // answer.
  if (alert.title() != kAlertTitle || index != 0) return;
  if (beUserId.empty()) {
    return ITUIToastUtil::showRemindToastRes("tips_salon_invite_userList_select_empty", view().get());
  }
  // Checked again at answer time, against the id stored when the row was picked.
  if (alreadyIn(beUserId)) {
    return ITUIToastUtil::showRemindToastRes("tips_salon_invite_userList_select_repetition", view().get());
  }
  invite();
}

void ITsalonInvitationUserViewController::invite() {
  // Nothing is sent, and no loading is shown, when beginForm declines.
  if (!beginForm()) return;
  showLoading();
  sendForm<ITsalonInvitationUserViewController>(
      [inviteId = inviteId, user = beUserId, speaker = invitationType] {
        // If invitationType is true, the speaker invitation is sent; otherwise the salon
        // invitation is sent. The detail page of a salon without speaker sets it to false.
        return speaker ? ITkeepanappointmentDetailsService::invitationWithinviteId(inviteId, user)
                       : ITkeepanappointmentDetailsService::invitationSalonWithinviteId(inviteId, user);
      },
      [](const std::shared_ptr<ITsalonInvitationUserViewController>& self, const ITBaseResponse& reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        // Back only from this page: once the user left it, the pop would take another page off the stack.
        ITUIToastUtil::showCompleteToastRes("tips_salon_invite_userList_select_succeed", self->view().get(),
                                            self->whileShown<ITsalonInvitationUserViewController>(
                                                [](const std::shared_ptr<ITsalonInvitationUserViewController>& page) {
                                                  // The delegate is told before the pop, while this
                                                  // page is still on the stack.
                                                  if (auto d = page->delegate.lock()) d->selectSuccess();
                                                  if (auto* nav = page->navigationController())
                                                    nav->popViewController(true);
                                                }));
      });
}
