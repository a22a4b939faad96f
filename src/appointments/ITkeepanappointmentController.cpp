/*
 * Builds a paged, searchable list of invitations and reloads it from four inputs: the search text,
 * the sort and classify drop-downs, and the requirement filter. Each reload goes through
 * pager->request. That call copies the controller's fields (position, keyword, type, method, code,
 * user id and the four demand groups) by value into the closure it returns, so a request carries
 * the values it had when it was made. The keyboard and the drop-downs share one dimming cover.
 * coverAlphaChangeShow fades it in, and coverAlphaChangeHide fades it out and clears both menu
 * buttons. The filter screen only stores the demand groups and raises _refreshFlag; the list
 * reloads on the next viewDidAppear.
 */
#include "appointments/ITkeepanappointmentController.h"

#include "appointments/ITFiltrationController.h"
#include "appointments/ITkeepanappointmentCell.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITMenuSortController.h"
#include "core/ITViewKit.h"
#include "core/ITkeepanSort.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteDetailsController.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

using plat::Rect;
using namespace std::chrono_literals;

namespace {

constexpr double kSearchHeight = 44;
constexpr double kMenuHeight = 40;
constexpr const char* kSortMenu = "sort";
constexpr const char* kClassMenu = "class";

// The group's text, ";" unless it is empty, then the id.
void join(std::string& group, const std::string& id) { group = group + (group.empty() ? "" : ";") + id; }

}  // namespace

ITkeepanappointmentController::ITkeepanappointmentController() { setTitle("我要赴约"); }

void ITkeepanappointmentController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Each load starts with the default method, no keyword, no pattern and no demands. type, the
  // position, code and userId are not touched here, so whatever the opener set before loading
  // stays.
  methodName = ITkeepanappointmentDetailsService::kDefaultListMethod;
  searchBarStr.clear();
  pattern.clear();
  sexDemand.clear();
  ageDemand.clear();
  educationDemand.clear();
  fixedassetsDemand.clear();

  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITkeepanappointmentController>();

  auto filterItem =
      UIBarButtonItemExtension::itemWithTarget(me, &ITkeepanappointmentController::filtration,
                                               "keepan_right_filtration_normal", "keepan_right_filtration_selected");
  filterItem->barView()->setIdentifier("filtrationBtn");
  navigationItem().setRightBarButtonItem(filterItem);

  // The bar is inset 8 on each side and 4 above and below inside its 44-high strip: at W = 320 it
  // is Rect(8, 4, 304, 36).
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kSearchHeight - 8));
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(me);
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
  searchBar->setSearchBackground(plat::Image::named("input_border"));
  searchBar->setSearch(plat::Image::named("magnifying_Image"));
  // The list's keyword is matched against the invitations' themes only: the field says so, rather than offering a
  // publisher's name or number that finds nothing.
  searchBar->setPlaceholder(plat::localized("view_search_invite_theme"));
  searchBar->layer().setCornerRadius(2);
  root.addSubview(searchBar);

  // The two menu buttons split the width under the search strip: at W = 320, sort covers x 0 to
  // 160 and classify covers 160 to 320, both at y 44 and 40 high.
  sortbtn = core::makeButton("sortbtn", "排序", Rect(0, kSearchHeight, W / 2, kMenuHeight), &root, me,
                             &ITkeepanappointmentController::sortOperate);
  classifybtn = core::makeButton("classifybtn", "分类", Rect(W / 2, kSearchHeight, W / 2, kMenuHeight), &root, me,
                                 &ITkeepanappointmentController::classifyOperate);

  // The list starts at 44 + 40 = 84 and fills the rest of the height.
  const double top = kSearchHeight + kMenuHeight;
  tableview = plat::makeView<ITBaseMJTableView>("tableview", Rect(0, top, W, H - top));
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableview->setTableFooterView(std::make_shared<plat::View>());
  // The page's view takes its final height below the bar only after loading: the list follows it.
  tableview->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(tableview);

  // The cover spans exactly the list area and starts fully transparent. It is added after the
  // table so it sits above it, and a tap on it ends editing.
  cover = plat::makeView<plat::Button>("cover", Rect(0, top, W, H - top));
  cover->setAccessibilityValue("关闭");
  cover->setBackgroundColor(plat::Color::black());
  cover->setAlpha(0);
  cover->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  // The tap handler holds the page only weakly, so the button does not keep the page alive; once
  // the page is gone the tap does nothing.
  std::weak_ptr<ITkeepanappointmentController> weak = me;
  cover->addTarget(
      [weak](plat::Control&) {
        if (auto page = weak.lock()) page->hiddenKeyboard();
      },
      plat::kControlEventTouchUpInside);
  root.addSubview(cover);

  // The placeholder is a subview of the table, so its frame starts at the table's own origin
  // rather than at top.
  _emptyAndErrorView = std::make_shared<ITEmptyAndErrorView>();
  _emptyAndErrorView->setFrame(Rect(0, 0, W, H - top));
  tableview->addSubview(_emptyAndErrorView);

  pager = core::ListPager<ITkeepanappointmentListResp>::make(self(), tableview, _emptyAndErrorView);
  pager->toast = core::PageToast::None;
  pager->request = [this](int page) {
    // The keyword is read from the bar at request time and kept in searchBarStr, which emptyLook
    // then tests, so the placeholder reflects the last request sent.
    searchBarStr = searchBar->text();
    return [latitude = latitude, longitude = longitude, keyword = searchBarStr, type = type, pattern = pattern, page,
            code = code, methodName = methodName, userId = userId, sex = sexDemand, age = ageDemand,
            education = educationDemand, assets = fixedassetsDemand] {
      return ITkeepanappointmentDetailsService::keepanappointmentListWithLatitude(
          latitude, longitude, keyword, type, pattern, kPageSize, page, code, methodName, userId, sex, age, education,
          assets);
    };
  };
  // With no search and no sex filter the list is simply empty: offer publishing; otherwise another sort.
  pager->emptyLook = [this](core::PageLoad) {
    // The third field is the tag that onEmptyTap passes on: 1 opens the invitation page and 2
    // opens the sort menu (see emtpyRetryWithTag).
    if (searchBarStr.empty() && sexDemand.empty()) {
      return core::EmptyLook{"pro_icon_edit_tooltip", "tips_search_mekeepanappointment_emtpytwo", 1};
    }
    return core::EmptyLook{"pro_icon_inforefresh_tooltip", "tips_search_mekeepanappointment_emtpyone", 2};
  };
  pager->onEmptyTap = [this](int tag) { emtpyRetryWithTag(tag); };
  // First load; later loads come from header refreshes.
  pager->reload();
}

void ITkeepanappointmentController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // Only setupkeepanView raises the flag. It is cleared before the refresh so a later appearance
  // does not reload again.
  if (!_refreshFlag) return;
  _refreshFlag = false;
  tableview->beginRefreshingHeader();
}

std::shared_ptr<plat::TableViewCell> ITkeepanappointmentController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                          plat::IndexPath path) {
  return ITkeepanappointmentCell::cellWithTableView(table, path);
}

double ITkeepanappointmentController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // A row is as tall as its configured cell; one sizing cell, off screen, answers for every row.
  if (!sizingCell_) sizingCell_ = std::make_shared<ITkeepanappointmentCell>();
  // If the path has no model, the sizing cell keeps the last model it was given and reports that
  // row's height.
  if (const auto* model = table.index<ITkeepanappointment>(path)) sizingCell_->setModels(*model);
  return sizingCell_->height();
}

void ITkeepanappointmentController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* record = table.index<ITkeepanappointment>(path);
  auto* nav = navigationController();
  if (!record || !nav) return;
  // The user's own invitation opens the invite details page, and any other opens the appointment
  // details. Nothing happens when there is no record or no navigation controller.
  if (record->userId == ITCommonUtil::getUserId()) {
    auto page = std::make_shared<ITInviteDetailsController>();
    page->setTitle("邀约详情");
    page->inviteId = record->detailsResultid;
    nav->pushViewController(page, true);
    return;
  }
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId(record->detailsResultid);
  nav->pushViewController(page, true);
}

// Both the search key and the return key start a header refresh, which runs request and so reads
// the current text.
void ITkeepanappointmentController::searchButtonClicked(ITSearchBar&) { tableview->beginRefreshingHeader(); }

bool ITkeepanappointmentController::shouldReturn(plat::TextField&) {
  tableview->beginRefreshingHeader();
  return true;
}

void ITkeepanappointmentController::didBeginEditing(plat::TextField&) { coverAlphaChangeShow(); }

void ITkeepanappointmentController::didEndEditing(plat::TextField&) { coverAlphaChangeHide(); }

void ITkeepanappointmentController::sortOperate() { dropdownBtn(*sortbtn, kSortMenu, methodName); }

void ITkeepanappointmentController::classifyOperate() { dropdownBtn(*classifybtn, kClassMenu, type); }

void ITkeepanappointmentController::dropdownBtn(plat::Button& button, const std::string& menuType,
                                                const std::string& sortName) {
  // The button stays selected while its menu is open; coverAlphaChangeHide clears it when the menu
  // is dismissed.
  button.setSelected(!button.isSelected());
  coverAlphaChangeShow();
  auto me = self<ITkeepanappointmentController>();
  auto menu = ITDropdownMenu::menu();
  menu->delegate = me;
  auto content = std::make_shared<ITMenuSortController>();
  content->menuSortDelegate = me;
  content->type = menuType;
  // The menu receives the current value (methodName for sort, type for classify) so it can mark
  // the active choice.
  content->sortName = sortName;
  menu->setContentController(content);
  menu->showFrom(button);
  // The menu is kept so a selection can dismiss it; dropdownMenuDidDismiss releases it.
  downMenu = menu;
}

void ITkeepanappointmentController::menuSortTableView(plat::TableView&, plat::IndexPath, const std::string& menuType,
                                                      const ITkeepanSort& selectModel) {
  (menuType == kSortMenu ? methodName : type) = selectModel.value;
  tableview->beginRefreshingHeader();
  // Dismissing tells this page (dropdownMenuDidDismiss), which closes the cover.
  if (auto menu = std::move(downMenu)) menu->dismiss();
}

void ITkeepanappointmentController::dropdownMenuDidDismiss(ITDropdownMenu&) {
  downMenu.reset();
  coverAlphaChangeHide();
}

void ITkeepanappointmentController::coverAlphaChangeShow() {
  // Fades the cover to 0.7 over half a second.
  plat::View::animate(500ms, [cover = cover] { cover->setAlpha(0.7); });
}

void ITkeepanappointmentController::coverAlphaChangeHide() {
  // Clears whichever menu button was left selected, whether the cover closed from the keyboard or
  // from a menu.
  if (sortbtn->isSelected()) sortbtn->setSelected(false);
  if (classifybtn->isSelected()) classifybtn->setSelected(false);
  plat::View::animate(500ms, [cover = cover] { cover->setAlpha(0); });
}

void ITkeepanappointmentController::filtration() {
  auto page = std::make_shared<ITFiltrationController>();
  page->filtrationDeletage = self<ITkeepanappointmentController>();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITkeepanappointmentController::setupkeepanView(const std::vector<ITRequirements>& requirements) {
  // The groups are emptied first so a new filter replaces the old one instead of adding to it.
  sexDemand.clear();
  ageDemand.clear();
  educationDemand.clear();
  fixedassetsDemand.clear();
  // The reload waits for viewDidAppear, after the filter page has been popped.
  _refreshFlag = true;
  for (const auto& entry : requirements) {
    const std::string& kind = entry.requirementType;
    // Example: entries SEX a, AGE b, SEX c give sexDemand "a;c", ageDemand "b", and the other
    // groups empty. Other kinds are ignored, and a repeated id is joined again.
    if (kind == "SEX") join(sexDemand, entry.requirementId);
    if (kind == "AGE") join(ageDemand, entry.requirementId);
    if (kind == "EDUCATION") join(educationDemand, entry.requirementId);
    if (kind == "FIXEDASSETS") join(fixedassetsDemand, entry.requirementId);
  }
}

void ITkeepanappointmentController::emtpyRetryWithTag(int tag) {
  // Tag 2 reopens the sort menu, tag 1 pushes the invitation page, and any other tag does nothing.
  if (tag == 2) return sortOperate();
  if (tag != 1) return;
  if (auto* nav = navigationController())
    nav->pushViewController(std::make_shared<ITIInvitationViewController>(), true);
}
