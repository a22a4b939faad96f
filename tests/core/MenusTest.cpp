/*
 * Tests the secondary tab menu, the two dropdown panels and the sort list, each on a page opened
 * by AppHarness. ITSecondaryMenuView lays out its item buttons from the screen width and adds a
 * next-page button when more than three items do not fit. It tells its delegate the item id on a
 * change of selection, whether by a tap or by selectBtn. The dropdown menus place their container
 * under an anchor view and report showing and dismissing to a delegate. ITMenuSortController reads
 * its choices by type and selects the one matching sortName.
 */
#include <gtest/gtest.h>

#include "core/ITDropdownMenu.h"
#include "core/ITMenuSortController.h"
#include "core/ITMoreDropdownMenu.h"
#include "core/ITSecondaryMenuView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "support/AppHarness.h"

using plat::Rect;
using testing_support::AppHarness;

namespace {

// Item i gets title "T" followed by i and id 10 + i, and the id also becomes the button's tag.
std::vector<ITMenuItem> items(int n) {
  std::vector<ITMenuItem> out;
  for (int i = 0; i < n; ++i)
    out.push_back(ITMenuItem::menuItemWithTitle(std::string("T").append(std::to_string(i)), std::to_string(10 + i)));
  return out;
}

struct MenuRecorder : ITSecondaryMenuViewDelegate {
  std::vector<std::string> ids;
  void tabTabBarView(ITSecondaryMenuView&, const std::string& itemId) override { ids.push_back(itemId); }
};

}  // namespace

// Two or three items share the full width: 375/2 = 187.5 and 375/3 = 125. With five items on a 320
// screen, 32 points go to the next button, so the three visible buttons are 288/3 = 96 wide and
// the scroll content is 5 * 96 = 480.
TEST(SecondaryMenu, LaysOutTwoThreeOrMoreItems) {
  struct Case {
    int items;
    double screenWidth;
    double buttonWidth, visibleWidth, contentWidth;
    bool nextButton;
  };
  const Case cases[] = {
      {2, 375, 187.5, 375, 375, false},
      {3, 375, 125, 375, 375, false},
      {5, 320, 96, 288, 480, true},
      {4, 375, (375.0 - 32) / 3, 343, 4 * (375.0 - 32) / 3, true},
  };
  for (const auto& c : cases) {
    AppHarness h;
    h.openPage();
    plat::Screen::current().setSize({c.screenWidth, 568});
    auto menu = std::make_shared<ITSecondaryMenuView>(Rect(0, 0, c.screenWidth, 40), items(c.items));
    SCOPED_TRACE(c.items);
    ASSERT_EQ(menu->itemButtons().size(), static_cast<size_t>(c.items));
    EXPECT_DOUBLE_EQ(menu->scrollWidth, c.contentWidth);
    EXPECT_TRUE(testing_support::nearRect(menu->btnScrollView().frame(), Rect(0, 0, c.visibleWidth, 40)));
    for (int i = 0; i < c.items; ++i) {
      auto& b = *menu->itemButtons()[static_cast<size_t>(i)];
      EXPECT_TRUE(testing_support::nearRect(b.frame(), Rect(i * c.buttonWidth, 0, c.buttonWidth, 39)));
      EXPECT_EQ(b.tag(), 10 + i);
      EXPECT_EQ(b.currentTitle(), std::string("T").append(std::to_string(i)));
      EXPECT_EQ(b.isSelected(), i == 0);
    }
    EXPECT_EQ(menu->selectedBtn(), menu->itemButtons()[0].get());
    // The indicator is one point high at y = 38, under buttons 39 high, and starts under the first
    // button.
    EXPECT_TRUE(testing_support::nearRect(menu->navTitleTopView()->frame(), Rect(0, 38, c.buttonWidth, 1)));
    auto* next = dynamic_cast<plat::Button*>(menu->viewWithTag(ITSecondaryMenuView::kNextButtonTag));
    EXPECT_EQ(next != nullptr, c.nextButton);
    if (next) {
      EXPECT_EQ(next->frame(), Rect(c.visibleWidth, 0, 32, 39));
      EXPECT_EQ(next->currentTitle(), "\\u");
    }
  }
}

// A single item collapses the menu to zero height at its given origin and builds no buttons.
TEST(SecondaryMenu, OneItemCollapsesTheMenu) {
  AppHarness h;
  h.openPage();
  auto menu = std::make_shared<ITSecondaryMenuView>(Rect(0, 10, 320, 40), items(1));
  EXPECT_EQ(menu->frame(), Rect(0, 10, 320, 0));
  EXPECT_EQ(menu->backgroundView().frame(), Rect(0, 10, 320, 0));
  EXPECT_TRUE(menu->itemButtons().empty());
}

// T2 has id 12, and the indicator moves to x = 2 * 125 = 250. A second tap on the selected button
// does not call the delegate again.
TEST(SecondaryMenu, TappingMovesTheIndicatorAndTellsTheDelegateOnce) {
  AppHarness h;
  h.openPage();
  auto recorder = std::make_shared<MenuRecorder>();
  auto menu = std::make_shared<ITSecondaryMenuView>(Rect(0, 0, 375, 40), items(3));
  menu->delegate = recorder;
  h.show(menu);
  ASSERT_TRUE(h.driver.tap("T2"));
  EXPECT_EQ(recorder->ids, (std::vector<std::string>{"12"}));
  EXPECT_EQ(menu->selectedBtn(), menu->itemButtons()[2].get());
  EXPECT_FALSE(menu->itemButtons()[0]->isSelected());
  EXPECT_EQ(menu->navTitleTopView()->frame().x(), 250);
  ASSERT_TRUE(h.driver.tap("T2"));
  EXPECT_EQ(recorder->ids.size(), 1u);
}

TEST(SecondaryMenu, SelectingFromCodeLooksOnlyAmongTheItemButtons) {
  AppHarness h;
  h.openPage();
  plat::Screen::current().setSize({320, 568});
  auto recorder = std::make_shared<MenuRecorder>();
  auto menu = std::make_shared<ITSecondaryMenuView>(Rect(0, 0, 320, 40), items(5));
  menu->delegate = recorder;
  // The next-page button's tag, a tag nobody has, and a divider's (tag 0) select nothing.
  for (long id : {1001L, 99L, 0L}) menu->selectBtn(id);
  EXPECT_TRUE(recorder->ids.empty());
  EXPECT_EQ(menu->selectedBtn(), menu->itemButtons()[0].get());

  // Selecting id 14, the fifth item, scrolls to 4 * 96 - 2 * 96 = 192. Selecting id 11 afterwards
  // leaves the offset at 96.
  menu->selectBtn(14);
  EXPECT_EQ(recorder->ids, (std::vector<std::string>{"14"}));
  EXPECT_EQ(menu->btnScrollView().contentOffset().x, 4 * 96 - 2 * 96);
  menu->selectBtn(11);
  EXPECT_EQ(menu->btnScrollView().contentOffset().x, 96);
}

// On a 320 screen with five items, the first tap scrolls from 0 to 192 and the second returns to
// 0.
TEST(SecondaryMenu, TheNextPageButtonStepsThenReturnsToTheStart) {
  AppHarness h;
  h.openPage();
  plat::Screen::current().setSize({320, 568});
  auto menu = std::make_shared<ITSecondaryMenuView>(Rect(0, 0, 320, 40), items(5));
  h.show(menu);
  ASSERT_TRUE(h.driver.tap(menu->viewWithTag(ITSecondaryMenuView::kNextButtonTag)));
  EXPECT_EQ(menu->btnScrollView().contentOffset().x, 192);
  ASSERT_TRUE(h.driver.tap(menu->viewWithTag(ITSecondaryMenuView::kNextButtonTag)));
  EXPECT_EQ(menu->btnScrollView().contentOffset().x, 0);
}

namespace {

struct PanelRecorder : ITDropdownMenuDelegate, ITMoreDropdownMenuDelegate {
  std::vector<std::string> calls;
  void dropdownMenuDidShow(ITDropdownMenu&) override { calls.push_back("show"); }
  void dropdownMenuDidDismiss(ITDropdownMenu&) override { calls.push_back("dismiss"); }
  void moreDropdownMenuDidShow(ITMoreDropdownMenu&) override { calls.push_back("more show"); }
  void moreDropdownMenuDidDismiss(ITMoreDropdownMenu&) override { calls.push_back("more dismiss"); }
};

}  // namespace

// The plain panel moves its content to the origin and makes the container 10 points wider, 210 by
// 88. It covers the whole window and hangs its container one point below the anchor at x = 0, and
// a tap on the content leaves it open while a tap outside removes it.
TEST(DropdownMenu, HangsBelowItsAnchorAndClosesOnATouchOutsideItsContent) {
  AppHarness h;
  h.openPage();
  auto anchor = plat::makeView<plat::Button>("anchor", Rect(100, 0, 60, 30));
  h.show(anchor);
  const Rect anchorInWindow = anchor->frameInWindow();
  auto recorder = std::make_shared<PanelRecorder>();

  auto plain = ITDropdownMenu::menu();
  plain->delegate = recorder;
  auto content = plat::makeView<plat::Button>("choice", Rect(5, 5, 200, 88));
  plain->setContent(content);
  EXPECT_EQ(content->frame(), Rect(0, 0, 200, 88));
  EXPECT_EQ(plain->containerView().frame().size, (plat::Size{210, 88}));
  plain->showFrom(*anchor);
  EXPECT_EQ(plain->frame(), h.window->bounds());
  EXPECT_EQ(plain->containerView().frame(), Rect(0, anchorInWindow.maxY() + 1, 210, 88));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"show"}));
  ASSERT_TRUE(h.driver.tap("choice"));
  EXPECT_TRUE(plain->superview());
  ASSERT_TRUE(h.driver.tapAt({300, 600}));
  EXPECT_FALSE(plain->superview());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"show", "dismiss"}));

  auto more = ITMoreDropdownMenu::menu();
  more->delegate = recorder;
  more->setContent(std::make_shared<plat::View>(Rect(0, 0, 120, 80)));
  // The "more" panel shifts its content 10 points down and makes the container 90 high. It centres
  // the 120-wide container 35 points left of the anchor's midpoint, hence midX - 35 - 60, and 25
  // points below the anchor.
  EXPECT_EQ(more->content()->frame(), Rect(0, 10, 120, 80));
  EXPECT_EQ(more->containerView().image()->name(), "icon_DropdownMenu_normal");
  more->showFrom(*anchor);
  EXPECT_EQ(more->containerView().frame(), Rect(anchorInWindow.midX() - 35 - 60, anchorInWindow.maxY() + 25, 120, 90));
  more->dismiss();
  EXPECT_EQ(recorder->calls.back(), "more dismiss");
}

namespace {

struct SortRecorder : ITMenuSortDelegate {
  std::vector<std::string> chosen;
  void menuSortTableView(plat::TableView&, plat::IndexPath, const std::string& type,
                         const ITkeepanSort& model) override {
    chosen.push_back(type + ":" + model.value);
  }
};

}  // namespace

// Type "class" yields five 44-point rows, 220 in all, with row 2 matching "FindFund". Choosing row
// 4 reports "class:MakeFriends".
TEST(MenuSort, ListsTheBundleChoicesWithTheOneInForceSelected) {
  AppHarness h;
  h.openPage();
  auto recorder = std::make_shared<SortRecorder>();
  auto sorts = std::make_shared<ITMenuSortController>();
  sorts->type = "class";
  sorts->sortName = "FindFund";
  sorts->menuSortDelegate = recorder;
  ASSERT_EQ(sorts->data().size(), 5u);
  h.nav->pushViewController(sorts, false);
  h.driver.runUntilIdle();
  EXPECT_EQ(sorts->view()->frame().height(), 5 * 44);
  EXPECT_EQ(sorts->tableView().indexPathForSelectedRow(), (plat::IndexPath{0, 2}));
  ASSERT_TRUE(h.driver.selectRow("", 0, 4));
  EXPECT_EQ(recorder->chosen, (std::vector<std::string>{"class:MakeFriends"}));

  auto byTime = std::make_shared<ITMenuSortController>();
  byTime->type = "sort";
  // A sortName that matches no choice leaves no row selected.
  byTime->sortName = "none of them";
  EXPECT_EQ(byTime->data().front().value, "getNewestPublish");
  byTime->tableView().layoutIfNeeded();
  EXPECT_FALSE(byTime->tableView().indexPathForSelectedRow());
}
