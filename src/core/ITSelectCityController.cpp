/*
 * Builds the city picker. It shows a table with one section per initial letter, each row a cell of
 * city buttons, under a header row. Over the list sit a dim cover used while typing, a centred
 * letter badge shown when the index is used, and a one-character search bar. connectionDB loads
 * the cities and the letter groups, and citiesOfSection groups them by letter on demand. Typed
 * text opens a search-results child page. Taps from row cells, the header and the results all end
 * in TapClick. TapClick stores the choice, tells the delegate and pops the page.
 */
#include "core/ITSelectCityController.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/ITCityButton.h"
#include "core/ITSearchResultViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/TextValue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITSandboxOperation.h"
#include "store/ITSelectCityDBManager.h"

using plat::Rect;

namespace {

constexpr double kSearchTop = 7;
constexpr double kSearchHeight = 30;
constexpr double kListTop = 44;
constexpr double kSectionHeaderHeight = 25;
constexpr double kLetterSide = 80;
constexpr auto kCoverFade = std::chrono::milliseconds(500);
constexpr auto kLetterTick = std::chrono::seconds(1);
constexpr int kRecentCities = 3;

}  // namespace

ITSelectCityController::ITSelectCityController() { setTitle("选择城市"); }

void ITSelectCityController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto &root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  // A shared handle to this page, used to fill the weak delegate slots below.
  auto me = self<ITSelectCityController>();

  // The list starts at 44, below the search bar (7 + 30).
  tableView_ = plat::makeView<plat::TableView>("tableView", Rect(0, kListTop, W, H - kListTop));
  // Rows themselves are not selectable; taps come from the buttons inside the cells.
  tableView_->setAllowsSelection(false);
  tableView_->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
  tableView_->setSectionIndexColor(plat::Color::black());
  tableView_->setSectionIndexBackgroundColor(plat::Color::white(0.94));
  tableView_->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  tableView_->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  root.addSubview(tableView_);

  // The cover lies over the list and is invisible until editing starts. Tapping it hides the
  // keyboard and the letter badge.
  cover_ = plat::makeView<plat::Button>("cover", Rect(0, kListTop, W, H - kListTop));
  cover_->setAccessibilityValue("关闭");
  cover_->setBackgroundColor(plat::Color::black());
  cover_->setAlpha(0);
  cover_->addTarget(me, &ITSelectCityController::hiddenKeyboard, plat::kControlEventTouchUpInside);
  root.addSubview(cover_);

  middletitle_ = plat::makeView<plat::Button>(
      "middletitle", Rect((W - kLetterSide) / 2, (H - kLetterSide) / 2, kLetterSide, kLetterSide));
  middletitle_->setBackgroundColor(plat::Color::gray().withAlpha(0.8));
  middletitle_->setTitleColor(plat::Color::whiteColor());
  middletitle_->setFont(plat::Font::bold(40));
  middletitle_->layer().setCornerRadius(8);
  // The badge does not take touches, so they fall through to the list below it.
  middletitle_->setUserInteractionEnabled(false);
  middletitle_->setHidden(true);
  root.addSubview(middletitle_);

  searchborder_ = plat::makeView<ITSearchBar>("searchborder", Rect(10, kSearchTop, W - 20, kSearchHeight));
  searchborder_->searchDelegate = me;
  searchborder_->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
  // Only one character is allowed, matching the results page's per-character search.
  searchborder_->maxLength(1);
  // One character, matched against the cities' names and initial letters: the field says what it takes.
  searchborder_->setPlaceholder(plat::localized("view_search_city"));
  searchborder_->setBackground(plat::Image::named("input_border"));
  searchborder_->setSearch(plat::Image::named("magnifying_Image"));
  root.addSubview(searchborder_);

  connectionDB();
  header_ = ITCityRowHead::cityrowhead();
  // The header gets cityName once here; cells copy it again on each cellForRow.
  header_->cityName = cityName;
  header_->headcityRowDelegate = me;
  tableView_->setTableHeaderView(header_);
}

void ITSelectCityController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // Stops the badge timer so that it does not tick while the page is off screen.
  if (timer_) timer_->invalidate();
}

void ITSelectCityController::connectionDB() {
  cityAlldata_ = ITSelectCityDBManager::citys();
  cityGroupdata_ = ITSelectCityDBManager::cityGroup();
  // The per-letter cache is cleared so the groups are rebuilt from the newly loaded cities.
  alldic_.clear();
}

// Groups a letter's cities the first time the letter is asked for, by scanning every city, and
// returns the cached list after that. The section must be below the number of groups.
const std::vector<ITCity> &ITSelectCityController::citiesOfSection(int section) {
  const std::string &letter = cityGroupdata_[static_cast<size_t>(section)].nameSort;
  auto it = alldic_.find(letter);
  if (it == alldic_.end()) {
    std::vector<ITCity> cities;
    for (const auto &city : cityAlldata_) {
      if (city.nameSort == letter) cities.push_back(city);
    }
    it = alldic_.emplace(letter, std::move(cities)).first;
  }
  return it->second;
}

int ITSelectCityController::numberOfSections(plat::TableView &) { return static_cast<int>(cityGroupdata_.size()); }

int ITSelectCityController::numberOfRows(plat::TableView &, int section) {
  const size_t count = citiesOfSection(section).size();
  // Ceiling division. If kButtons were 4, 9 cities would give (9 + 3) / 4 = 3 rows, the last
  // holding one city.
  return static_cast<int>((count + ITCityRowCell::kButtons - 1) / ITCityRowCell::kButtons);
}

std::shared_ptr<plat::TableViewCell> ITSelectCityController::cellForRow(plat::TableView &table, plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITCityRowCell>(table.dequeueReusableCell(ITCityRowCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITCityRowCell>();
  // Cells are reused, so the city name and the delegate are set again every time.
  cell->cityName = cityName;
  cell->cityRowDelegate = self<ITSelectCityController>();
  const auto &cities = citiesOfSection(path.section);
  const size_t first = static_cast<size_t>(path.row) * ITCityRowCell::kButtons;
  // The last row may hold fewer cities than kButtons.
  const size_t last = std::min(cities.size(), first + ITCityRowCell::kButtons);
  cell->setRowCity(
      std::vector<ITCity>(cities.begin() + static_cast<long>(first), cities.begin() + static_cast<long>(last)));
  return cell;
}

double ITSelectCityController::heightForRow(plat::TableView &, plat::IndexPath) { return ITCityRowCell::kRowHeight; }

double ITSelectCityController::heightForHeader(plat::TableView &, int) { return kSectionHeaderHeight; }

std::shared_ptr<plat::View> ITSelectCityController::viewForHeader(plat::TableView &table, int section) {
  auto label = std::make_shared<plat::Label>(Rect(0, 0, table.bounds().width(), kSectionHeaderHeight));
  label->setBackgroundColor(plat::Color::white(0.94));
  label->setText("  " + cityGroupdata_[static_cast<size_t>(section)].nameSort);
  return label;
}

std::vector<std::string> ITSelectCityController::sectionIndexTitles(plat::TableView &) {
  std::vector<std::string> letters;
  for (const auto &group : cityGroupdata_) letters.push_back(group.nameSort);
  return letters;
}

int ITSelectCityController::sectionForSectionIndexTitle(plat::TableView &, const std::string &title, int index) {
  // Shows the touched letter in the centred badge.
  middletitle_->setTitle(title);
  middletitle_->setHidden(false);
  // A single repeating timer is kept. It is created only when none is running, so the badge may
  // hide less than a second after a later touch of the index.
  if (!timer_ || !timer_->isValid()) {
    // The timer holds the page weakly, so it cannot keep the page alive.
    auto weak = weakSelf<ITSelectCityController>();
    timer_ = plat::Timer::scheduled(kLetterTick, true, [weak] {
      auto self = weak.lock();
      // If the badge is already hidden, e.g. by hiddenKeyboard, the tick does nothing and the
      // timer keeps running.
      if (!self || self->middletitle_->isHidden()) return;
      self->middletitle_->setHidden(true);
      self->timer_->invalidate();
    });
  }
  // Section index titles are built one per group in order, so an index maps straight to its
  // section.
  return index;
}

void ITSelectCityController::hiddenKeyboard() {
  middletitle_->setHidden(true);
  ITBaseViewController::hiddenKeyboard();
}

// Starting to drag the list dismisses the keyboard and the badge.
void ITSelectCityController::scrollViewWillBeginDragging(plat::ScrollView &) { hiddenKeyboard(); }

void ITSelectCityController::searchButtonClicked(ITSearchBar &) {}

void ITSelectCityController::searchBarTextChangeAction(ITSearchBar &searchBar) {
  const std::string text = searchBar.text();
  if (text.empty()) {
    // Clearing the text hides the results page but keeps it for the next search.
    if (citySearchResult_) citySearchResult_->view()->setHidden(true);
    return;
  }
  // The results page is made once, on the first non-empty text. It is placed 10 points below the
  // search bar and layered under the bar.
  if (!citySearchResult_) {
    citySearchResult_ = std::make_shared<ITSearchResultViewController>();
    citySearchResult_->searchcityRowDelegate = self<ITSelectCityController>();
    const double top = searchborder_->frame().maxY() + 10;
    const Rect b = view()->bounds();
    citySearchResult_->view()->setFrame(Rect(0, top, b.width(), b.height() - top));
    addChildViewController(citySearchResult_);
    view()->insertSubviewBelow(citySearchResult_->view(), searchborder_.get());
  }
  citySearchResult_->view()->setHidden(false);
  citySearchResult_->setSearchText(text);
}

void ITSelectCityController::didBeginEditing(plat::TextField &) {
  plat::View::animate(kCoverFade, [this] { cover_->setAlpha(0.7); });
}

void ITSelectCityController::didEndEditing(plat::TextField &) {
  plat::View::animate(kCoverFade, [this] { cover_->setAlpha(0); });
}

void ITSelectCityController::cityRowCellTapClick(ITCityButton &button) { TapClick(button); }

void ITSelectCityController::headcityRowTapClick(ITCityButton &button) { TapClick(button); }

void ITSelectCityController::searchcityRowTapClick(ITCityButton &button) { TapClick(button); }

void ITSelectCityController::TapClick(ITCityButton &button) {
  auto self = shared_from_this();  // popping releases the page
  const std::string name = button.currentTitle();
  // The button's indicate text carries the city code.
  const std::string code = button.indicate;
  if (selectMapType) {
    // Only in map-selection mode is the choice saved as a location, with the default coordinates.
    ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
        ITLocation(1, code, name, kDefaultLongitude, kDefaultLatitude, name, name));
  }
  ITCity city;
  city.cityName = name;
  // The code goes back from text to a number for the delegate.
  city.code = plat::textLongLongValue(code);
  if (auto d = selectCityTapDelegate.lock()) d->selectCityTapClick(city);
  // Records the city in the recently used list, passing kRecentCities as its size.
  ITSandboxOperation::locationCityOperationWithDictionary(nlohmann::json{{"label", name}, {"value", code}},
                                                          "incommonuseCity.plist", kRecentCities);
  // Pops last, after every other use of this page.
  if (auto *nav = navigationController()) nav->popViewController(true);
}
