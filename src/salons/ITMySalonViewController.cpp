#include "salons/ITMySalonViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "salons/ITsalonTableViewCell.h"

using plat::Rect;

namespace {

constexpr double kBarHeight = 44;
constexpr auto kCoverFade = std::chrono::milliseconds(500);

}  // namespace

ITMySalonViewController::ITMySalonViewController() { setTitle("我的沙龙"); }

void ITMySalonViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITMySalonViewController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  searchBarText = plat::makeView<ITSearchBar>("searchBar", Rect(8, 7, W - 16, kBarHeight - 14));
  searchBarText->setReturnKeyType(plat::ReturnKeyType::Search);
  searchBarText->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITMySalonViewController>(me));
  searchBarText->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITMySalonViewController>(me)));
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kBarHeight, W, H - kBarHeight));
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  cover = plat::makeView<plat::Button>("cover", Rect(0, kBarHeight, W, H - kBarHeight));
  cover->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  cover->setBackgroundColor(plat::Color::black());
  cover->setAlpha(0);
  cover->setHidden(true);
  cover->addTarget([this](plat::Control&) { view()->endEditing(true); }, plat::kControlEventTouchUpInside, this);
  root.addSubview(searchBarText);
  root.addSubview(tableView);
  root.addSubview(cover);

  searchBarStr.clear();
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_salon"), "tips_contentList_salon_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyAndErrorView);
  pager->request = [this](int page) {
    // A refresh takes the field's keyword; the next pages keep the keyword of the last refresh.
    if (page <= 1) searchBarStr = searchBarText->text();
    return [userId = ITCommonUtil::getUserId(), keyword = searchBarStr, page] {
      return ITkeepanappointmentDetailsService::getMySalonInviteWithuserId(userId, keyword, kPageSize, page);
    };
  };
  pager->onPage = [this](const ITSalonResponse&, core::PageLoad) { refresher_.replied(*tableView); };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITMySalonViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                    plat::IndexPath path) {
  return ITsalonTableViewCell::cellWithTableView(table, path);
}

double ITMySalonViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // Measured on a row of its own, so that the reuse queue keeps its rows for the table.
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (!record) return 0;
  ITsalonTableViewCell row;
  row.setModels(*record);
  return row.height();
}

void ITMySalonViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* record = table.index<ITMyInviteInfo>(path);
  auto* nav = navigationController();
  if (!record || !nav) return;
  if (record->allowBidding) {
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->inviteId = record->inviteID;
    return nav->pushViewController(page, true);
  }
  auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
  page->inviteId = record->inviteID;
  nav->pushViewController(page, true);
}

void ITMySalonViewController::searchButtonClicked(ITSearchBar&) {
  view()->endEditing(true);
  refresher_.refresh(*tableView);
}

bool ITMySalonViewController::shouldReturn(plat::TextField&) {
  searchButtonClicked(*searchBarText);
  return true;
}

void ITMySalonViewController::didBeginEditing(plat::TextField&) {
  cover->setHidden(false);
  plat::View::animate(kCoverFade, [c = cover] { c->setAlpha(0.7); });
}

void ITMySalonViewController::didEndEditing(plat::TextField&) {
  plat::View::animate(kCoverFade, [c = cover] {
    c->setAlpha(0);
    c->setHidden(true);
  });
}
