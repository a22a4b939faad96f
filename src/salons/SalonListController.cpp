/*
 * Shared base of the salon list pages. viewDidLoad builds the keyword field, the list and the
 * dimming cover, then wires a ListPager. The pager calls the subclass's pageRequest for each page,
 * shows the salon placeholder when empty, and passes each reply to followReply. Refreshes go
 * through refresher_, which replied releases once a reply has arrived. Taps on rows open a details
 * page chosen by the row's auction flag, and the field's editing callbacks fade the cover in and
 * out.
 */
#include "salons/SalonListController.h"

#include "core/ITStringUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "salons/ITsalonTableViewCell.h"

using plat::Rect;

namespace salons {

namespace {

constexpr auto kCoverFade = std::chrono::milliseconds(500);
constexpr const char* kSalonImage = "pro_icon_salon";
constexpr const char* kSalonEmpty = "tips_contentList_salon_emtpy";

}  // namespace

// The placeholder is sized to the list's bounds at the moment it is added.
std::shared_ptr<ITEmptyAndErrorView> addSalonPlaceholder(ITBaseMJTableView& list) {
  auto placeholder = ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named(kSalonImage), kSalonEmpty);
  placeholder->setFrame(list.bounds());
  list.addSubview(placeholder);
  return placeholder;
}

SalonListController::SalonListController(const std::string& title, double fieldLeft, double fieldRight)
    : fieldLeft_(fieldLeft), fieldRight_(fieldRight) {
  setTitle(title);
}

void SalonListController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<SalonListController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  // The view's size at load time sets every frame below; only height-flexible masks follow later
  // resizing.
  const double W = root.bounds().width(), H = root.bounds().height();
  // Field frame example: width 375, fieldLeft 15 and fieldRight 60 give x 15, width 300, y 7 and
  // height 30, centred in the 44-point bar.
  searchBarText =
      plat::makeView<ITSearchBar>("searchBar", Rect(fieldLeft_, 7, W - fieldLeft_ - fieldRight_, kBarHeight - 14));
  searchBarText->maxLength(11);
  searchBarText->setReturnKeyType(plat::ReturnKeyType::Search);
  // Both delegate links are weak, so the field does not keep its page alive.
  searchBarText->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<SalonListController>(me));
  searchBarText->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<SalonListController>(me)));
  // Both salon lists match their keyword against the salons' themes only, never a person's name or number.
  searchBarText->setPlaceholder(plat::localized("view_search_salon_theme"));
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kBarHeight, W, H - kBarHeight));
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  // The cover spans the list, not the bar, so the field stays usable while the list is dimmed.
  cover = plat::makeView<plat::Button>("cover", Rect(0, kBarHeight, W, H - kBarHeight));
  cover->setAccessibilityValue("关闭");
  cover->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  cover->setBackgroundColor(plat::Color::black());
  cover->setAlpha(0);
  cover->setHidden(true);
  // Tapping the cover ends editing, which in turn runs didEndEditing to fade it out.
  cover->addTarget([this](plat::Control&) { view()->endEditing(true); }, plat::kControlEventTouchUpInside, this);
  root.addSubview(searchBarText);
  root.addSubview(tableView);
  // Added last so it lies above the list and catches its touches.
  root.addSubview(cover);
  searchBarStr.clear();

  emptyAndErrorView = addSalonPlaceholder(*tableView);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyAndErrorView);
  pager->request = [this](int page) {
    // A refresh takes the field's keyword; the next pages keep the keyword of the last refresh.
    if (page <= 1) searchBarStr = searchBarText->text();
    return pageRequest(searchBarStr, page);
  };
  // A search that found nothing says so; "nothing here yet" would tell the user the list itself is empty. The
  // placeholder keeps the text it showed last, so the list's own text is set again for a refresh without keyword.
  pager->emptyLook = [this](core::PageLoad) {
    const bool searched = !ITStringUtil::stringIsEmpty(searchBarStr);
    return core::EmptyLook{kSalonImage, searched ? "tips_search_emtpy" : kSalonEmpty, 0};
  };
  pager->onPage = [this](const ITSalonResponse& reply, core::PageLoad load) {
    followReply(reply, load);
    // Runs after followReply so that a refresh queued during this load starts only once the page
    // has seen the reply.
    refresher_.replied(*tableView);
  };
  // setupPage runs before reload, so the page's own views exist when the first reply arrives.
  setupPage();
  pager->reload();
}

double SalonListController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // Measured on a row of its own, so that the reuse queue keeps its rows for the table.
  const auto* record = table.index<ITMyInviteInfo>(path);
  // A path with no record gets a zero-height row.
  if (!record) return 0;
  ITsalonTableViewCell row;
  row.setModels(*record);
  return row.height();
}

void SalonListController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  if (const auto* record = table.index<ITMyInviteInfo>(path)) open(*record);
}

void SalonListController::open(const ITMyInviteInfo& record) {
  auto* nav = navigationController();
  if (!nav) return;
  // Salons with bidding open the speaker details page; all others open the page without a speaker.
  if (record.allowBidding) {
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->inviteId = record.inviteID;
    return nav->pushViewController(page, true);
  }
  auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
  page->inviteId = record.inviteID;
  nav->pushViewController(page, true);
}

void SalonListController::refresh() { refresher_.refresh(*tableView); }

void SalonListController::searchButtonClicked(ITSearchBar&) {
  view()->endEditing(true);
  refresh();
}

bool SalonListController::shouldReturn(plat::TextField&) {
  // The keyboard's return key acts as the search button.
  searchButtonClicked(*searchBarText);
  return true;
}

void SalonListController::didBeginEditing(plat::TextField&) {
  // Unhidden before the fade starts, otherwise the animation to 0.7 would not be seen.
  cover->setHidden(false);
  plat::View::animate(kCoverFade, [c = cover] { c->setAlpha(0.7); });
}

void SalonListController::didEndEditing(plat::TextField&) {
  // Fades the cover out and hides it again so touches reach the list.
  plat::View::animate(kCoverFade, [c = cover] {
    c->setAlpha(0);
    c->setHidden(true);
  });
}

}  // namespace salons
