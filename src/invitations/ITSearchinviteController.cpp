/*
 * Builds the search page: a search bar above a paged table whose pager calls the home search
 * service with the current keyword and the user's location. Each record's type picks a salon cell
 * or an invitation cell. A row tap pushes one of three detail pages, chosen by type and bidding
 * flag. A locked salon's password pop-up calls back into this page, which finds the salon again by
 * id and opens it.
 */
#include "invitations/ITSearchinviteController.h"

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "home/ITHomeSearchService.h"
#include "home/ITHomeinfoCell.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITPasswordPopupView.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

using plat::Rect;

namespace {

constexpr double kInviteSearchHeight = 44;
constexpr const char* kSalon = "salon";

}  // namespace

ITSearchinviteController::ITSearchinviteController() { setTitle("信息"); }

void ITSearchinviteController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITSearchinviteController>();
  auto& root = *view();
  const double W = root.bounds().width();
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kInviteSearchHeight - 8));
  searchBar->setReturnKeyType(plat::ReturnKeyType::Search);
  // The bar reaches this page only through weak references, as search delegate and as text
  // delegate.
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITSearchinviteController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITSearchinviteController>(me)));
  // The keyword is matched against the themes of invitations and salons alike, never a person's name or number.
  searchBar->setPlaceholder(plat::localized("view_search_invite_or_salon_theme"));
  tableView = plat::makeView<ITBaseMJTableView>(
      "tableView", Rect(0, kInviteSearchHeight, W, root.bounds().height() - kInviteSearchHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  root.addSubview(searchBar);
  root.addSubview(tableView);
  // On a confirmed password the pop-up's callback passes the checked inviteId on to unlocked.
  passwordPopup = std::make_shared<ITPasswordPopupView>(
      std::weak_ptr<ITBaseViewController>(me),
      whileShown<ITSearchinviteController>(
          [](const auto& page, const std::string& inviteId) { page->unlocked(inviteId); }));
  passwordPopup->setAnswerTexts("解锁成功！", "密码错误!");
  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_home_emtpy");
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyAndErrorView_);
  // The location is read when a page is asked for. The returned closure holds copies of the
  // keyword, page and coordinates, so it reads nothing of this page while it runs. Without a
  // location both coordinates are sent empty.
  pager->request = [this](int page) {
    const auto location = ITCommonUtil::getLocation();
    return [keyword = searchstr, page, lat = location ? location->latitude : std::string(),
            lon = location ? location->longitude : std::string()] {
      return ITHomeSearchService::inviteListWithkeyword(keyword, kPageSize, page, lat, lon);
    };
  };
  pager->reload();
}

void ITSearchinviteController::searchButtonClicked(ITSearchBar& bar) {
  // A blank keyword lists everything.
  searchstr = ITStringUtil::stringIsEmpty(bar.text()) ? std::string() : bar.text();
  tableView->beginRefreshingHeader();
}

bool ITSearchinviteController::shouldReturn(plat::TextField&) {
  // Return on the keyboard runs the same search as the search button.
  searchButtonClicked(*searchBar);
  return true;
}

const ITMyInviteInfo* ITSearchinviteController::recordAt(plat::IndexPath path) const {
  // Null when the table holds no ITMyInviteInfo at that path; every caller checks it.
  return tableView->index<ITMyInviteInfo>(path);
}

std::shared_ptr<plat::TableViewCell> ITSearchinviteController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                     plat::IndexPath path) {
  const auto* record = recordAt(path);
  // Salon records get a salon cell that calls back to this page for password prompts; any other
  // record, or none, gets the home info cell, which stays unfilled when there is no record.
  if (record && record->inviteType == kSalon) {
    auto cell = ITsalonTableViewCell::cellWithsetmodel(table, path);
    cell->delegate = weakSelf<ITSearchinviteController>();
    cell->setModels(*record);
    return cell;
  }
  auto cell = ITHomeinfoCell::cellWithTableView(table);
  if (record) cell->setInvite(*record);
  return cell;
}

double ITSearchinviteController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // The height comes from building and filling the row's cell and reading its frame, so each
  // height query builds a cell again.
  return cellForRowAtIndexPath(table, path)->frame().height();
}

void ITSearchinviteController::open(const ITMyInviteInfo& record) {
  auto* nav = navigationController();
  // Without a navigation controller a tap opens nothing.
  if (!nav) return;
  // The bidding check comes first: a salon with bidding opens the details page, any other salon
  // the no-speaker page, and every other type the appointment details.
  if (record.inviteType == kSalon && record.allowBidding) {
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->inviteId = record.inviteID;
    return nav->pushViewController(page, true);
  }
  if (record.inviteType == kSalon) {
    auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
    page->inviteId = record.inviteID;
    return nav->pushViewController(page, true);
  }
  // The user's own invitations too: the search shows what an attendee sees.
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId(record.inviteID);
  nav->pushViewController(page, true);
}

void ITSearchinviteController::didSelectRowAtIndexPath(ITBaseTableView&, plat::IndexPath path) {
  if (auto record = recordAt(path)) open(*record);
}

// The index path is not used; the unlocked salon is found later by its id.
void ITSearchinviteController::enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath) {
  passwordPopup->enterThepasswordWithinviteId(inviteId);
}

void ITSearchinviteController::unlocked(const std::string& inviteId) {
  // A new search during the pop-up may have replaced the rows: the salon is found by its id.
  const auto record = ITsalonTableViewCell::reloadSalon(*tableView, inviteId);
  // If no row with that id remains, or it is not a salon, nothing opens.
  if (record && record->inviteType == kSalon) open(*record);
}
