#include "salons/ITsalonViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITPasswordPopupView.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "salons/ITsalonRankingsViewController.h"

using plat::Rect;

namespace {

constexpr double kBarHeight = 44;
constexpr auto kCoverFade = std::chrono::milliseconds(500);

}  // namespace

ITsalonViewController::ITsalonViewController() { setTitle("主讲人"); }

void ITsalonViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITsalonViewController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();

  selectCity = plat::makeView<plat::Button>("selectCity", Rect(0, 0, 80, kBarHeight));
  selectCity->setTitleColor(plat::Color::black());
  selectCity->addTarget(me, &ITsalonViewController::selectCityTouchUpInside, plat::kControlEventTouchUpInside);
  searchBarText = plat::makeView<ITSearchBar>("searchBar", Rect(85, 7, W - 95, kBarHeight - 14));
  searchBarText->maxLength(11);
  searchBarText->setReturnKeyType(plat::ReturnKeyType::Search);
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
  root.addSubview(selectCity);
  root.addSubview(searchBarText);
  root.addSubview(tableView);
  root.addSubview(cover);

  // The position and the city of the stored location; the position stays for the page's life.
  if (auto location = ITCommonUtil::getLocation()) {
    latitude = location->latitude;
    longitude = location->longitude;
    code = location->code;
    selectLocation = *location;
  }
  selectCity->setTitle(selectLocation.cityName);
  searchBarStr.clear();
  searchBarText->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITsalonViewController>(me));
  searchBarText->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITsalonViewController>(me)));

  getvalidatePublishSalonInviteWithcellphoneBlock([weak = weakSelf<ITsalonViewController>()](bool allowed) {
    auto page = weak.lock();
    if (!page) return;
    page->navigationItem().setRightBarButtonItem(
        allowed ? UIBarButtonItemExtension::itemRightWithTarget(page, "发布活动", &ITsalonViewController::releaseSalon)
                : nullptr);
  });

  passWordView = std::make_shared<ITPasswordPopupView>(std::weak_ptr<ITBaseViewController>(me),
                                                       [weak = std::weak_ptr(me)](plat::IndexPath path) {
                                                         if (auto page = weak.lock()) page->unlocked(path);
                                                       });
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_salon"), "tips_contentList_salon_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyAndErrorView);
  pager->request = [this](int page) {
    // A refresh takes the field's keyword; the next pages keep the keyword of the last refresh.
    if (page <= 1) searchBarStr = searchBarText->text();
    const auto user = ITCommonUtil::getUser();
    Text cellphone;
    if (user && !user->cellphone.empty()) cellphone = ITStringUtil::stringCleanBlank(user->cellphone);
    if (page > 1 && !cellphone) cellphone = std::string();
    return [lat = latitude, lon = longitude, city = code, keyword = searchBarStr, page, cellphone] {
      return ITkeepanappointmentDetailsService::getSalonNewestPublishWithlatitude(lat, lon, city, keyword, kPageSize,
                                                                                  page, cellphone, "true");
    };
  };
  // The server counts salons only; the list also holds the picture row once it holds a salon.
  pager->rowTotal = [](int total) { return total + 1; };
  pager->onPage = [this](const ITSalonResponse& reply, core::PageLoad load) { followReply(reply, load); };
  pager->reload();
}

void ITsalonViewController::followReply(const ITSalonResponse& reply, core::PageLoad load) {
  if (load != core::PageLoad::Next) addPictureRow();
  (void)reply;
  refresher_.replied(*tableView);
}

void ITsalonViewController::addPictureRow() {
  const auto* rows = tableView->rows<ITMyInviteInfo>();
  if (!rows || rows->empty()) return;
  ITMyInviteInfo picture;
  picture.type = kRankingType;
  tableView->add(size_t{1}, std::move(picture));
}

// --- list

std::shared_ptr<plat::TableViewCell> ITsalonViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                  plat::IndexPath path) {
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (record && record->type == kRankingType) return ITAdvertisingTableViewCell::cellWithTableView(table, path);
  auto cell = ITsalonTableViewCell::cellWithsetmodel(table, path);
  cell->delegate = weakSelf<ITsalonViewController>();
  if (record) cell->setModels(*record);
  return cell;
}

double ITsalonViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // Measured on a row of its own, so that the reuse queue keeps its rows for the table.
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (!record) return 0;
  if (record->type == kRankingType) {
    ITAdvertisingTableViewCell picture;
    picture.setModels(*record);
    return picture.height();
  }
  ITsalonTableViewCell row;
  row.setModels(*record);
  return row.height();
}

void ITsalonViewController::open(const ITMyInviteInfo& record) {
  auto* nav = navigationController();
  if (!nav) return;
  if (record.allowBidding) {
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->inviteId = record.inviteID;
    return nav->pushViewController(page, true);
  }
  auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
  page->inviteId = record.inviteID;
  nav->pushViewController(page, true);
}

void ITsalonViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (!record) return;
  if (record->type == kRankingType) {
    auto ranking = std::make_shared<ITsalonRankingsViewController>();
    ranking->setCode(code);
    if (auto* nav = navigationController()) nav->pushViewController(ranking, true);
    return;
  }
  open(*record);
}

// --- keyword and city

void ITsalonViewController::searchButtonClicked(ITSearchBar&) {
  view()->endEditing(true);
  refresher_.refresh(*tableView);
}

bool ITsalonViewController::shouldReturn(plat::TextField&) {
  searchButtonClicked(*searchBarText);
  return true;
}

void ITsalonViewController::didBeginEditing(plat::TextField&) {
  cover->setHidden(false);
  plat::View::animate(kCoverFade, [c = cover] { c->setAlpha(0.7); });
}

void ITsalonViewController::didEndEditing(plat::TextField&) {
  plat::View::animate(kCoverFade, [c = cover] {
    c->setAlpha(0);
    c->setHidden(true);
  });
}

void ITsalonViewController::selectCityTouchUpInside() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = selectCity->currentTitle();
  picker->selectCityTapDelegate = self<ITsalonViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITsalonViewController::selectCityTapClick(const ITCity& city) {
  selectCity->setTitle(city.cityName);
  code = std::to_string(city.code);
  selectLocation.code = code;
  selectLocation.cityName = city.cityName;
  refresher_.refresh(*tableView);
}

// --- publishing

void ITsalonViewController::getvalidatePublishSalonInviteWithcellphoneBlock(std::function<void(bool)> then) {
  showLoading();
  const auto user = ITCommonUtil::getUser();
  ITAsynTaskExcutor::executeAsynTask(
      [cellphone = user ? user->cellphone : std::string()] {
        return ITkeepanappointmentDetailsService::validatePublishSalonInviteWithcellphone(cellphone);
      },
      [weak = weakSelf<ITsalonViewController>(), then = std::move(then)](ITBaseResultResp reply) {
        auto page = weak.lock();
        if (!page) return;
        page->dismissLoading();
        if (reply.isSuccessed()) then(reply.result == "true");
      });
}

void ITsalonViewController::releaseSalon() {
  getvalidatePublishSalonInviteWithcellphoneBlock([weak = weakSelf<ITsalonViewController>()](bool allowed) {
    auto page = weak.lock();
    if (!page) return;
    if (allowed) {
      auto issue = std::make_shared<ITIssuedSalonController>();
      issue->setSelectLocation(page->selectLocation);
      if (auto* nav = page->navigationController()) nav->pushViewController(issue, true);
      return;
    }
    page->alert = std::make_shared<plat::AlertView>(
        "网商认证", plat::localized("tips_my_varudaz_autonym_networkbusinessman_warning"), nullptr, std::string("取消"),
        std::vector<std::string>{"确定"});
    page->alert->show();
  });
}

// --- unlocking

void ITsalonViewController::enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path) {
  passWordView->enterThepasswordWithinviteId(inviteId, path);
}

void ITsalonViewController::unlocked(plat::IndexPath path) {
  tableView->reloadRows({path}, plat::TableViewRowAnimation::None);
  const auto* record = tableView->index<ITMyInviteInfo>(path);
  if (record && record->inviteType == "salon") open(*record);
}
