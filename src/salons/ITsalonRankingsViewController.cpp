/*
 * Shows one city's bid ranking as a paged table. The controller's pager asks the service for ten
 * records a page using the city code, and each row cell reads its record from the table by index
 * path. A cell's place comes from its row number, so the cell must get its index path before its
 * record. Selecting a row pushes that bidder's profile onto the navigation stack.
 */
#include "salons/ITsalonRankingsViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/SalonListController.h"

using plat::Rect;

namespace {

// Background images for the first three places, indexed by place minus one; later places get a
// plain background with the number as the title.
constexpr const char* kMedals[] = {"ranking_one", "ranking_two", "ranking_three"};

}  // namespace

ITsalonRankingsTableViewCell::ITsalonRankingsTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Positions are fixed against the screen width: on a 375-wide screen the name label is 145 wide
  // and the amount label starts at 275.
  const double W = plat::Screen::current().bounds().width();
  rankingsBt = plat::makeView<plat::Button>("rankingsBt", Rect(10, 25, 30, 30));
  rankingsBt->setTitleColor(plat::Color::whiteColor());
  // The place badge takes no touches, so a tap on it reaches the row.
  rankingsBt->setUserInteractionEnabled(false);
  userImage = plat::makeView<ITRoundImageView>("userImage", Rect(50, 10, 60, 60));
  userNameLb = plat::makeView<plat::Label>("userNameLb", Rect(120, 15, W - 230, 24));
  sexImage = plat::makeView<plat::ImageView>("sexImage", Rect(120, 45, 16, 16));
  amountLb = plat::makeView<plat::Label>("amountLb", Rect(W - 100, 25, 90, 30));
  amountLb->setTextAlignment(plat::TextAlignment::Right);
  for (const auto& part :
       {std::static_pointer_cast<plat::View>(rankingsBt), std::static_pointer_cast<plat::View>(userImage),
        std::static_pointer_cast<plat::View>(userNameLb), std::static_pointer_cast<plat::View>(sexImage),
        std::static_pointer_cast<plat::View>(amountLb)}) {
    contentView().addSubview(part);
  }
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITsalonRankingsTableViewCell> ITsalonRankingsTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITsalonRankingsTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITsalonRankingsTableViewCell>();
  // The index path is stored before setModels because setModels derives the place from its row; a
  // path with no record leaves whatever a reused cell last showed.
  cell->indexPath = path;
  if (const auto* record = tableView.index<ITMyInviteInfo>(path)) cell->setModels(*record);
  return cell;
}

void ITsalonRankingsTableViewCell::setModels(const ITMyInviteInfo& record) {
  models = record;
  const std::string sex = record.user.getterNewSex();
  // Any other value, including an empty one, hides the sex icon.
  sexImage->setHidden(sex != "男" && sex != "女");
  if (sex == "男") sexImage->setImage(plat::Image::named("icon_sex_male"));
  if (sex == "女") sexImage->setImage(plat::Image::named("icon_sex_famale"));

  // Places start at one: row 0 gives place 1 and the first medal, and row 4 gives place 5 with a
  // plain badge titled "5".
  ranking = indexPath.row + 1;
  // Cleared first because a reused cell may still carry the number of an earlier row.
  rankingsBt->setTitle(std::string());
  if (ranking <= 3) {
    rankingsBt->setBackgroundImage(plat::Image::named(kMedals[ranking - 1]));
  } else {
    rankingsBt->setBackgroundImage(plat::Image::named("ranking_default"));
    rankingsBt->setTitle(std::to_string(ranking));
  }
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(record.user.portrait, 2),
                                plat::Image::named("icon_user_man"), userImage);
  userNameLb->setText(record.user.userName);
  amountLb->setText(record.bidPrice);
}

ITsalonRankingsViewController::ITsalonRankingsViewController() { setTitle("竞价排行榜"); }

void ITsalonRankingsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  tableView = plat::makeView<ITBaseMJTableView>("tableView", root.bounds());
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(self<ITsalonRankingsViewController>());
  tableView->setTableFooterView(std::make_shared<plat::View>());
  root.addSubview(tableView);
  emptyAndErrorView = salons::addSalonPlaceholder(*tableView);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyAndErrorView);
  // The pager calls this for each page, and the inner closure captures the city code at that
  // moment, so setCode must come before the first reload below.
  pager->request = [this](int page) {
    return [city = code, page] {
      return ITkeepanappointmentDetailsService::getBidPriceTopWithcode(city, kPageSize, page);
    };
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITsalonRankingsViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                          plat::IndexPath path) {
  return ITsalonRankingsTableViewCell::cellWithTableView(table, path);
}

void ITsalonRankingsViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // A row with no record at the path does nothing.
  if (const auto* record = table.index<ITMyInviteInfo>(path)) linkUserInfoWithUserId(record->userId);
}

void ITsalonRankingsViewController::linkUserInfoWithUserId(const std::string& userId) {
  // Without a navigation controller, nothing opens.
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}
