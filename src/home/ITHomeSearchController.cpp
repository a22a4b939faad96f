/*
 * The home search page: one keyword starts two preview searches at once, people and invitations,
 * each asking for the first page of kPreviewSize rows. Their replies show or hide two blocks
 * stacked inside a scroll view, over a hint and an empty or error view. searchNumber_ tags each
 * search so that replies of an older one are dropped, and searchFailed_ keeps one preview's empty
 * reply from covering the other's failure. After every show or hide, layoutBody recomputes the
 * block frames and the scroll content size. Rows open profile, salon or appointment pages, the
 * "more" footers open full result pages, and a password popup reopens a locked salon by its id.
 */
#include "home/ITHomeSearchController.h"

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITToolView.h"
#include "core/UIBarButtonItem+Extension.h"
#include "home/ITHomeSearchService.h"
#include "home/ITHomeUserCell.h"
#include "home/ITHomeinfoCell.h"
#include "home/ITSearchUserController.h"
#include "invitations/ITSearchinviteController.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITPasswordPopupView.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

using plat::Rect;

namespace {

constexpr double kSearchHeight = 44;
// The inviteType of a salon record; rows and open treat any other type as an appointment.
constexpr const char* kSalon = "salon";

}  // namespace

ITHomeSearchController::ITHomeSearchController() { setTitle("首页搜索"); }

void ITHomeSearchController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  bidUI();
}

// Builds the whole view tree once, from the root's bounds: the search bar, then the scroll body
// holding the hint, the result container and the empty or error view. Delegates and tap closures
// hold the page only weakly, so they never keep it alive.
void ITHomeSearchController::bidUI() {
  auto me = self<ITHomeSearchController>();
  std::weak_ptr<ITHomeSearchController> weak = me;
  auto& root = *view();
  const double W = root.bounds().width(), H = root.bounds().height();
  topData.clear();
  buttonData.clear();

  auto backItem = UIBarButtonItemExtension::itemWithTarget(me, &ITHomeSearchController::back, "icon_goback_normal",
                                                           "icon_goback_highlight");
  backItem->setIdentifier("backItem");
  if (auto control = backItem->customView()) control->setIdentifier("backItem");
  navigationItem().setLeftBarButtonItem(backItem);

  // Inset 8 on both sides and 4 from the top, so with kSearchHeight 44 the bar is 36 tall.
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kSearchHeight - 8));
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(weak);
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(weak));
  root.addSubview(searchBar);

  // The body starts under the 44-point search strip and fills the rest of the page.
  bodyView = plat::makeView<plat::ScrollView>("bodyView", Rect(0, kSearchHeight, W, H - kSearchHeight));
  root.addSubview(bodyView);
  const Rect body = bodyView->bounds();

  // Before the first search the hint says what may be searched.
  hintView = plat::makeView<plat::View>("hintView", body);
  auto hint = plat::makeView<plat::Label>("hintLabel", Rect(0, 60, W, 30));
  hint->setTextAlignment(plat::TextAlignment::Center);
  hint->setTextColor(plat::Color::gray());
  hint->setText(searchBar->placeholder());
  hintView->addSubview(hint);
  bodyView->addSubview(hintView);

  // The result container starts hidden and zero-high; layoutBody later gives it the sum of the
  // visible blocks' heights.
  tableViewHin = plat::makeView<plat::View>("tableViewHin", Rect(0, 0, W, 0));
  tableViewHin->setHidden(true);
  bodyView->addSubview(tableViewHin);

  contactView = plat::makeView<plat::View>("contactView", Rect(0, 0, W, kUserBlockHeight));
  // A fixed height of kPreviewSize user rows with scrolling off, because the preview never asks
  // for more rows than that.
  contactsinfo = plat::makeView<ITBaseTableView>("contactsinfo", Rect(0, 0, W, kPreviewSize * kUserRowHeight));
  contactsinfo->setScrollEnabled(false);
  contactsinfo->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(weak);
  contactsinfo->setTableFooterView(std::make_shared<plat::View>());
  usermoreView = ITToolView::toolTableViewFootermoreWithTargets(
      [weak](plat::GestureRecognizer&) {
        if (auto page = weak.lock()) page->usermoreTap();
      },
      "联系人");
  usermoreView->setIdentifier("usermoreView");
  // The contacts "more" footer sits directly under the contacts table.
  usermoreView->setFrame(Rect(0, contactsinfo->frame().maxY(), W, kMoreRowHeight));
  contactView->addSubview(contactsinfo);
  contactView->addSubview(usermoreView);
  tableViewHin->addSubview(contactView);

  inviteInfoView = plat::makeView<plat::View>("inviteInfoView", Rect(0, 0, W, kMoreRowHeight));
  // Zero-high until searchinviteListdata sums the heights of its rows.
  inviteinfo = plat::makeView<ITBaseTableView>("inviteinfo", Rect(0, 0, W, 0));
  inviteinfo->setScrollEnabled(false);
  inviteinfo->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(weak);
  inviteinfo->setTableFooterView(std::make_shared<plat::View>());
  inviteMoreView = ITToolView::toolTableViewFootermoreWithTargets(
      [weak](plat::GestureRecognizer&) {
        if (auto page = weak.lock()) page->invitemoreinfoTap();
      },
      "信息");
  inviteMoreView->setIdentifier("inviteMoreView");
  inviteInfoView->addSubview(inviteinfo);
  inviteInfoView->addSubview(inviteMoreView);
  tableViewHin->addSubview(inviteInfoView);
  // Both blocks start hidden, and each hide runs layoutBody, so the frames already agree before
  // the first search.
  userinfoViewhide();
  inviteinfoViewhide();

  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_home_emtpy");
  emptyAndErrorView->setFrame(body);
  bodyView->addSubview(emptyAndErrorView);

  // The popup's success callback ignores the entered text and calls unlocked.
  passWordView = std::make_shared<ITPasswordPopupView>(
      std::weak_ptr<ITBaseViewController>(me),
      whileShown<ITHomeSearchController>([](const auto& page, const std::string&) { page->unlocked(); }));
  passWordView->setAnswerTexts("解锁成功！", "密码错误!");
}

void ITHomeSearchController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // The keyboard opens as soon as the page appears and is dismissed when it disappears, so it does
  // not stay up over pages pushed on top.
  searchBar->becomeFirstResponder();
}

void ITHomeSearchController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  searchBar->resignFirstResponder();
}

// --- searching

void ITHomeSearchController::searchButtonClicked(ITSearchBar& bar) { searchResult(bar); }

bool ITHomeSearchController::shouldReturn(plat::TextField&) {
  searchResult(*searchBar);
  return true;
}

// Reruns the search with whatever text the bar holds now.
void ITHomeSearchController::retry() { searchResult(*searchBar); }

// Normalizes the keyword and writes it back to the bar, saves it for the "more" pages and closes
// the keyboard. It bumps searchNumber_ before starting both requests, so their handlers capture
// the new number and every older reply counts as stale.
void ITHomeSearchController::searchResult(ITSearchBar& bar) {
  const std::string keyword = ITStringUtil::stringToIsEmpty3(bar.text());
  bar.setText(keyword);
  savesearchstr = keyword;
  view()->endEditing(true);
  ++searchNumber_;
  searchFailed_ = false;
  searchUserListdata(keyword);
  searchinviteListdata(keyword);
}

void ITHomeSearchController::searchUserListdata(const std::string& keyword) {
  // Only the people search shows the loading indicator; the invitation search runs without one.
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [keyword] { return ITHomeSearchService::userListWithkeyword(keyword, kPreviewSize, 1); },
      whileShown<ITHomeSearchController>([number = searchNumber_](const auto& self, ITHomeSerachResponse reply) {
        // The indicator belongs to the newest search, whose reply hides it.
        if (!self->current(number)) return;
        self->dismissLoading();
        if (!reply.isSuccessed()) return self->showFailure();
        if (!reply.result.list.empty()) {
          self->tableViewshowandHintViewHidehide();
          self->topData = reply.result.list;
          self->contactsinfo->setRows(self->topData);
          self->userinfoViewshow();
          return;
        }
        // An empty people reply shows the empty view only if invitations are hidden and no failure
        // was recorded. For example, if the invitations request already failed, searchFailed_ is
        // true and the error view stays up.
        self->userinfoViewhide();
        if (self->inviteInfoView->isHidden() && !self->searchFailed_) self->tableViewhideandHintViewHideshow();
      }));
}

void ITHomeSearchController::searchinviteListdata(const std::string& keyword) {
  // Without a stored location, both coordinates go to the service as nullopt.
  const auto location = ITCommonUtil::getLocation();
  const Text latitude = location ? Text(location->latitude) : std::nullopt;
  const Text longitude = location ? Text(location->longitude) : std::nullopt;
  ITAsynTaskExcutor::executeAsynTask(
      [keyword, latitude, longitude] {
        return ITHomeSearchService::inviteListWithkeyword(keyword, kPreviewSize, 1, latitude, longitude);
      },
      whileShown<ITHomeSearchController>([number = searchNumber_](const auto& self, ITSalonResponse reply) {
        if (!self->current(number)) return;
        if (!reply.isSuccessed()) return self->showFailure();
        if (!reply.result.list.empty()) {
          // The total is reset and then summed from each row's measured height. For example, rows
          // of 100, 120 and 100 give a 320-high table, and the block adds kMoreRowHeight for its
          // footer.
          self->tableViewHeightCount = 0;
          self->tableViewshowandHintViewHidehide();
          self->buttonData = reply.result.list;
          self->inviteinfo->setRows(self->buttonData);
          for (int row = 0; row < static_cast<int>(self->buttonData.size()); ++row) {
            self->tableViewHeightCount +=
                static_cast<float>(self->heightForRowAtIndexPath(*self->inviteinfo, plat::IndexPath{0, row}));
          }
          // The table is exactly as tall as its rows; the body follows the blocks.
          self->LayoutTableViewConstraint = self->tableViewHeightCount;
          self->inviteinfoViewshow();
          return;
        }
        self->inviteinfoViewhide();
        // The people block's visibility is read from usermoreView, which always changes together
        // with contactView. So an empty invitations reply arriving after an empty people reply
        // shows the empty view.
        if (self->usermoreView->isHidden() && !self->searchFailed_) self->tableViewhideandHintViewHideshow();
      }));
}

// Each failing reply calls this, and whichever fails last replaces the error view again.
void ITHomeSearchController::showFailure() {
  // The other preview's empty reply must not pass this search's failure off as "nothing found".
  searchFailed_ = true;
  emptyAndErrorView->showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate>(weakSelf<ITHomeSearchController>()));
}

// --- the blocks

void ITHomeSearchController::userinfoViewshow() {
  // userInfoLayoutConstraint is the height layoutBody gives the contacts block: kUserBlockHeight
  // when shown, 0 when hidden.
  userInfoLayoutConstraint = kUserBlockHeight;
  usermoreView->setHidden(false);
  contactView->setHidden(false);
  layoutBody();
}

void ITHomeSearchController::userinfoViewhide() {
  userInfoLayoutConstraint = 0;
  usermoreView->setHidden(true);
  contactView->setHidden(true);
  layoutBody();
}

// Sets no height of its own; it relies on LayoutTableViewConstraint, which searchinviteListdata
// sets just before calling it.
void ITHomeSearchController::inviteinfoViewshow() {
  inviteInfoView->setHidden(false);
  inviteMoreView->setHidden(false);
  layoutBody();
}

void ITHomeSearchController::inviteinfoViewhide() {
  inviteInfoView->setHidden(true);
  inviteMoreView->setHidden(true);
  layoutBody();
}

// Shows the results and clears both the empty and the error view.
void ITHomeSearchController::tableViewshowandHintViewHidehide() {
  hintView->setHidden(true);
  tableViewHin->setHidden(false);
  emptyAndErrorView->hiddenAllView();
}

// Shows the empty view and the hint again, and hides the results.
void ITHomeSearchController::tableViewhideandHintViewHideshow() {
  emptyAndErrorView->showEmptyViewWithImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_home_emtpy", 0,
                                            nullptr);
  hintView->setHidden(false);
  tableViewHin->setHidden(true);
}

// Stacks the blocks: contacts at the top, high userInfoLayoutConstraint, then invitations under
// them, high the table plus its footer, or 0 while hidden. For example, with contacts shown and
// invitations hidden, the content size is kUserBlockHeight high.
void ITHomeSearchController::layoutBody() {
  const double W = bodyView->bounds().width();
  contactView->setFrame(Rect(0, 0, W, userInfoLayoutConstraint));
  inviteinfo->setFrame(Rect(0, 0, W, LayoutTableViewConstraint));
  inviteMoreView->setFrame(Rect(0, LayoutTableViewConstraint, W, kMoreRowHeight));
  const double invitations = inviteInfoView->isHidden() ? 0 : LayoutTableViewConstraint + kMoreRowHeight;
  inviteInfoView->setFrame(Rect(0, userInfoLayoutConstraint, W, invitations));
  LayoutBodyViewConstraint = userInfoLayoutConstraint + invitations;
  tableViewHin->setFrame(Rect(0, 0, W, LayoutBodyViewConstraint));
  bodyView->setContentSize(plat::Size{W, LayoutBodyViewConstraint});
}

// --- rows

std::shared_ptr<plat::TableViewCell> ITHomeSearchController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                   plat::IndexPath path) {
  // Both tables share this delegate, so they are told apart by pointer.
  if (&table == contactsinfo.get()) {
    auto cell = ITHomeUserCell::cellWithTableView(table, path);
    if (const auto* user = table.index<ITUser>(path)) cell->setUser(*user);
    return cell;
  }
  const auto* record = table.index<ITMyInviteInfo>(path);
  // Salon cells get the page as their delegate, through which a locked salon asks for its
  // password.
  if (record && record->inviteType == kSalon) {
    auto cell = ITsalonTableViewCell::cellWithsetmodel(table, path);
    cell->delegate = weakSelf<ITHomeSearchController>();
    cell->setModels(*record);
    return cell;
  }
  // Records of every other type, and paths without a record, get an info cell; the invite is only
  // set when a record exists.
  auto cell = ITHomeinfoCell::cellWithTableView(table, path);
  if (record) cell->setInvite(*record);
  return cell;
}

double ITHomeSearchController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  if (&table == contactsinfo.get()) return kUserRowHeight;
  // Measured on a row of its own, so that the reuse queue keeps its rows for the table.
  const auto* record = table.index<ITMyInviteInfo>(path);
  // A path without a record takes no height.
  if (!record) return 0;
  if (record->inviteType == kSalon) {
    ITsalonTableViewCell row;
    row.setModels(*record);
    return row.height();
  }
  ITHomeinfoCell row;
  row.setInvite(*record);
  return row.height();
}

void ITHomeSearchController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  if (&table == contactsinfo.get()) {
    if (const auto* user = table.index<ITUser>(path)) userinfoDetailView(user->userId);
    return;
  }
  if (const auto* record = table.index<ITMyInviteInfo>(path)) open(*record);
}

// --- the pages it opens

void ITHomeSearchController::open(const ITMyInviteInfo& record) {
  // Non-salon records open appointment details; salons that allow bidding open salon details, and
  // the others open the no-speaker salon page.
  if (record.inviteType != kSalon) return merchantDetailsView(record.inviteID);
  if (record.allowBidding) return salonDetailView(record.inviteID);
  salonNoDetailView(record.inviteID);
}

void ITHomeSearchController::userinfoDetailView(const std::string& userId) {
  // Each of these pushes is skipped when the page has no navigation controller.
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}

void ITHomeSearchController::salonDetailView(const std::string& inviteID) {
  auto page = std::make_shared<ITsalonDetailsViewController>();
  page->inviteId = inviteID;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeSearchController::salonNoDetailView(const std::string& inviteID) {
  auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
  page->inviteId = inviteID;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeSearchController::merchantDetailsView(const std::string& inviteID) {
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId(inviteID);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeSearchController::usermoreTap() {
  auto page = std::make_shared<ITSearchUserController>();
  // The full list gets the normalized keyword of the last search, not text typed in the bar since.
  page->setSearchstr(savesearchstr);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeSearchController::invitemoreinfoTap() {
  auto page = std::make_shared<ITSearchinviteController>();
  page->setSearchstr(savesearchstr);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITHomeSearchController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

// --- password salons

void ITHomeSearchController::enterThepasswordWithinviteId(const std::string& id, plat::IndexPath path) {
  // The row path is stored, but unlocked finds the salon by its id alone.
  inviteId = id;
  indexPath = path;
  passWordView->enterThepasswordWithinviteId(id);
}

void ITHomeSearchController::unlocked() {
  // A newer search may have replaced the rows meanwhile: the salon is found by its id, not by its former place.
  for (int row = 0; row < static_cast<int>(buttonData.size()); ++row) {
    if (buttonData[static_cast<size_t>(row)].inviteID != inviteId) continue;
    // The row is reloaded so that its cell is drawn again, and the salon is opened only if the
    // record is still a salon. If no row carries the id, nothing happens.
    inviteinfo->reloadRows({plat::IndexPath{0, row}}, plat::TableViewRowAnimation::Automatic);
    const ITMyInviteInfo record = buttonData[static_cast<size_t>(row)];
    if (record.inviteType == kSalon) open(record);
    return;
  }
}
