/*
 * Lists star publishers two to a row and opens a user's profile on tap. Each cell holds one pair
 * of users in two side-by-side slots built once in its constructor; setModelArray fills them and
 * sets the cell's height. The page wires a search bar and a paged table to a ListPager. The pager
 * fetches pages of users, splits them into pairs with dataProcessing, and shows the empty or error
 * view. A search restarts at page 1 with the bar's keyword, and clearing the bar reloads the
 * unfiltered list.
 */
#include "invitations/ITVarudazStarVIewController.h"

#include <cstdio>
#include <cstdlib>

#include "accounts/ITUserService.h"
#include "core/ITServiceCall.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

constexpr double kStarSearchHeight = 44;
constexpr int kPortraitSize = 3;  // "400x400/"

// Uses the screen's width, not the table's, so each slot is a column half the screen wide.
double halfWidth() { return plat::Screen::current().bounds().width() / 2; }

// For a screen 375 wide, side is 187.5: the portrait is a 179.5 square inset by 4, and the name
// panel starts at y 187.5 and is 66 high. The panel holds three labels 20 high at y 2, 22 and 42.
ITVarudazStarTableViewCell::Slot makeSlot(const std::string& name, double x) {
  const double side = halfWidth();
  ITVarudazStarTableViewCell::Slot slot;
  slot.itemView = plat::makeView<plat::View>(name + "ItemView", Rect(x, 0, side, side + 66));
  slot.userImageView = plat::makeView<plat::ImageView>(name + "UserImageView", Rect(4, 4, side - 8, side - 8));
  slot.nameView = plat::makeView<plat::View>(name + "NameView", Rect(0, side, side, 66));
  slot.userNameLbl = plat::makeView<plat::Label>(name + "UserNameLbl", Rect(6, 2, side - 12, 20));
  slot.userscoreLbl = plat::makeView<plat::Label>(name + "UserscoreLbl", Rect(6, 22, side - 12, 20));
  slot.userInvitenumberLbl = plat::makeView<plat::Label>(name + "UserInvitenumberLbl", Rect(6, 42, side - 12, 20));
  for (const auto& label : {slot.userNameLbl, slot.userscoreLbl, slot.userInvitenumberLbl}) {
    label->setFont(plat::Font::system(13));
    slot.nameView->addSubview(label);
  }
  slot.itemView->addSubview(slot.userImageView);
  slot.itemView->addSubview(slot.nameView);
  return slot;
}

// If the portrait download fails or is pending, the male placeholder icon shows.
void fillSlot(ITVarudazStarTableViewCell::Slot& slot, const ITVarudazStar& star) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(star.portrait, kPortraitSize),
                                plat::Image::named("icon_user_man"), slot.userImageView);
  slot.userNameLbl->setText("姓名：" + star.userName);
  // snprintf truncates rather than overruns if the formatted score outgrows the 48 bytes.
  char score[48];
  // atof turns non-numeric text into 0, so such a score shows as 0.0; "4.26" shows as 4.3.
  std::snprintf(score, sizeof score, "评分：%0.1f分", std::atof(star.userScore.c_str()));
  slot.userscoreLbl->setText(score);
  // A blank or empty invite count shows as "0次".
  const std::string count = ITStringUtil::stringCleanBlank(star.inviteCount);
  slot.userInvitenumberLbl->setText("邀请次数：" + (count.empty() ? std::string("0") : count) + "次");
}

}  // namespace

ITVarudazStarTableViewCell::ITVarudazStarTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  one = makeSlot("one", 0);
  two = makeSlot("two", halfWidth());
  size_t index = 0;
  // Slot order fixes the index each tap reports: 0 for one, 1 for two.
  for (auto* slot : {&one, &two}) {
    contentView().addSubview(slot->itemView);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget([this, index](plat::GestureRecognizer&) { slotTapped(index); }, this);
    slot->itemView->addGestureRecognizer(tap);
    ++index;
  }
  setFrame(Rect(0, 0, 2 * halfWidth(), halfWidth() + kNamePanelHeight));
}

std::shared_ptr<ITVarudazStarTableViewCell> ITVarudazStarTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, std::weak_ptr<ITVarudazStarTableViewCellDelegate> page) {
  // Cells are reused, so the delegate is reassigned on every dequeue.
  auto cell = std::dynamic_pointer_cast<ITVarudazStarTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITVarudazStarTableViewCell>();
  cell->delegate = std::move(page);
  return cell;
}

void ITVarudazStarTableViewCell::setModelArray(const std::vector<ITVarudazStar>& users) {
  modelArray = users;
  // A lone last user leaves the second slot hidden; its earlier contents stay but are not seen.
  two.itemView->setHidden(users.size() < 2);
  if (!users.empty()) fillSlot(one, users[0]);
  if (users.size() > 1) fillSlot(two, users[1]);
  setFrame(Rect(0, 0, 2 * halfWidth(), halfWidth() + one.nameView->frame().height()));
}

void ITVarudazStarTableViewCell::slotTapped(size_t slot) {
  // Ignores taps on a slot with no user behind it.
  if (slot >= modelArray.size()) return;
  if (auto page = delegate.lock()) page->itvarudazStarTableViewCellItemCount(modelArray[slot]);
}

ITVarudazStarVIewController::ITVarudazStarVIewController() { setTitle("邀约明星"); }

void ITVarudazStarVIewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITVarudazStarVIewController>();
  auto& root = *view();
  const double W = root.bounds().width();
  searhView = plat::makeView<plat::View>("searhView", Rect(0, 0, W, kStarSearchHeight));
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kStarSearchHeight - 8));
  // Both delegates are held weakly, so the search bar does not keep the page alive.
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITVarudazStarVIewController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITVarudazStarVIewController>(me)));
  searhView->addSubview(searchBar);
  tableView = plat::makeView<ITBaseMJTableView>(
      "tableView", Rect(0, kStarSearchHeight, W, root.bounds().height() - kStarSearchHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setBackgroundColor(plat::Color::rgb(241, 241, 241));
  root.addSubview(searhView);
  root.addSubview(tableView);
  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_varudaz_star_emtpy");
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITVarudazStarResp, std::vector<ITVarudazStar>>::make(self(), tableView, emptyAndErrorView_);
  // The keyword is copied when a page request is built, so a load uses the text as it was then.
  pager->request = [this](int page) {
    return [keyword = searchBar->text(), page] {
      return ITUserService::searchInviteStarWithPageSize(kPageSize, page, keyword);
    };
  };
  // The total counts users; the list holds pairs, so the footer is told the rows the users make.
  pager->shape = &dataProcessing;
  pager->rowTotal = core::pairCount;
  // Only search loads get the search-specific empty look; other loads keep the default set up
  // above.
  pager->emptyLook = [](core::PageLoad load) -> std::optional<core::EmptyLook> {
    if (load != core::PageLoad::Search) return std::nullopt;
    return core::EmptyLook{"pro_icon_fans", "tips_varudaz_star_search_emtpy", 0};
  };
  // A retry shows the loading view, unlike a first search.
  pager->onSearchRetry = [this] { searchLoadData(true); };
  pager->reload();
}

// Five users a, b, c, d and e become [a, b], [c, d] and [e].
std::vector<std::vector<ITVarudazStar>> ITVarudazStarVIewController::dataProcessing(std::vector<ITVarudazStar> users) {
  return core::inPairs(std::move(users));
}

// Text that ITServiceCall::userText rejects gets a reminder toast and no request.
void ITVarudazStarVIewController::searchLoadData(bool retry) {
  if (!ITServiceCall::userText(searchBar->text())) {
    return ITUIToastUtil::showRemindToastRes("tips_please_input_keywords", view().get());
  }
  view()->endEditing(true);
  if (retry) showLoading();
  // Every search restarts at page 1.
  pager->search(1, retry);
}

void ITVarudazStarVIewController::searchButtonClicked(ITSearchBar&) { searchLoadData(false); }

// Returns true even when the keyword was rejected.
bool ITVarudazStarVIewController::shouldReturn(plat::TextField&) {
  searchLoadData(false);
  return true;
}

// Only clearing the bar acts here, reloading the full list; other edits wait for the search button
// or return.
void ITVarudazStarVIewController::searchBarTextChangeAction(ITSearchBar& bar) {
  if (!bar.text().empty()) return;
  view()->endEditing(true);
  pager->reload();
  // Hides whatever empty or error view a search left over the list.
  emptyAndErrorView_->hiddenAllView();
}

std::shared_ptr<plat::TableViewCell> ITVarudazStarVIewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                        plat::IndexPath path) {
  auto cell = ITVarudazStarTableViewCell::cellWithTableView(table, weakSelf<ITVarudazStarVIewController>());
  if (const auto* pair = table.index<std::vector<ITVarudazStar>>(path)) cell->setModelArray(*pair);
  return cell;
}

// The height comes from configuring a cell for the row: half the screen width plus the name
// panel's 66.
double ITVarudazStarVIewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  return cellForRowAtIndexPath(table, path)->frame().height();
}

// Without a navigation controller, nothing opens.
void ITVarudazStarVIewController::itvarudazStarTableViewCellItemCount(const ITVarudazStar& star) {
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITUserInfoViewController::initWithUserId(star.userId), true);
  }
}
