/*
 * Checks that the driver acts as a finger on the real screen would: a tap goes to the view that
 * would take the touch at that point, or it is refused with the reason left in lastError. Each
 * test builds its view tree through DriverPage::build, which viewDidLoad calls with the page and
 * its root view. Presses are counted through int pointers captured by the buttons. Other tests
 * check what screenText prints: covered marks, bar items and section headers. They also check how
 * a name shared by several views is resolved by index or title, and which timers settle is
 * expected to run before it returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/foundation/Application.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using namespace plat;

namespace {

// A page with a view tree built by the test.
class DriverPage : public ViewController {
 public:
  explicit DriverPage(std::string title = "") { setTitle(std::move(title)); }
  // Called from viewDidLoad with the page and its root view; when it is left empty, viewDidLoad
  // adds nothing.
  std::function<void(DriverPage&, View&)> build;
  void viewDidLoad() override {
    if (build) build(*this, *view());
  }
};

// Each touch-up-inside adds one through taps, so the int must stay alive as long as the button can
// be tapped; a refused tap leaves the count unchanged, which is what the tests compare.
std::shared_ptr<Button> makeButton(const std::string& id, const std::string& title, Rect frame, int* taps) {
  auto b = makeView<Button>(id, frame);
  b->setTitle(title);
  b->addTarget([taps](Control&) { ++*taps; }, kControlEventTouchUpInside);
  return b;
}

// The screen's line of the view with the identifier, or "" when it prints none.
std::string screenLineOf(const std::string& screen, const std::string& identifier) {
  // A match counts only when a space, a newline or the end of the text follows it, so "#under"
  // does not match a longer identifier that starts the same way; a rejected match is skipped by
  // searching again past it.
  const std::string mark = "#" + identifier;
  size_t at = 0;
  while ((at = screen.find(mark, at)) != std::string::npos) {
    const size_t end = at + mark.size();
    if (end == screen.size() || screen[end] == ' ' || screen[end] == '\n') {
      // When the match is on the first line, rfind gives npos and npos + 1 wraps to 0, the start
      // of the text.
      const size_t start = screen.rfind('\n', at) + 1;
      // With no newline after the match, find gives npos and substr keeps the rest of the text.
      return screen.substr(start, screen.find('\n', at) - start);
    }
    at = end;
  }
  return "";
}

// Adds to UiTest a page set up in one call and a way to feed a script to a CommandShell and keep
// what it printed.
class HonestDriverTest : public ui_test::UiTest {
 protected:
  std::shared_ptr<DriverPage> showPage(std::function<void(DriverPage&, View&)> build) {
    auto page = std::make_shared<DriverPage>("P");
    // build is moved into the page before show, because viewDidLoad reads it when the view loads.
    page->build = std::move(build);
    show(page);
    return page;
  }
  int runScript(CommandShell& shell, const std::string& script, std::string& output) {
    std::istringstream in(script);
    std::ostringstream out;
    // The whole script is the input stream, and the output is copied out whatever the exit code,
    // so a failing assertion can print it.
    int code = shell.run(in, out, true);
    output = out.str();
    return code;
  }
};

TEST_F(HonestDriverTest, ATapOnACoveredViewDeliversNothingToTheCoverEither) {
  int under = 0, coverTaps = 0;
  // The cover fills the screen and is added after the button, so it lies over it; its tap
  // recognizer shows whether the refused touch is passed on to it.
  showPage([&](DriverPage&, View& root) {
    root.addSubview(makeButton("under", "under", Rect(10, 100, 100, 40), &under));
    auto cover = makeView<View>("cover", Rect(0, 0, 375, 667));
    cover->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++coverTaps; }));
    root.addSubview(cover);
  });
  EXPECT_FALSE(driver.tap("under"));
  EXPECT_EQ(driver.lastError(), "the tap on Button #under \"under\" landed on View #cover");
  EXPECT_EQ(under, 0);
  EXPECT_EQ(coverTaps, 0) << "a refused tap must not reach the cover";
  // The refused button still prints on the screen, with "(covered)" after its title.
  EXPECT_NE(driver.screenText().find("Button #under \"under\" (covered)\n"), std::string::npos) << driver.screenText();
}

TEST_F(HonestDriverTest, APartlyCoveredViewIsTappedWhereItShowsAndIsNotMarkedCovered) {
  int under = 0;
  showPage([&](DriverPage&, View& root) {
    // The strip spans x 0 to 120 of the button's 0 to 200, so the part from 120 to 200 still shows
    // and takes the tap.
    root.addSubview(makeButton("under", "under", Rect(0, 100, 200, 40), &under));
    root.addSubview(makeView<View>("strip", Rect(0, 0, 120, 667)));
  });
  EXPECT_TRUE(driver.tap("under")) << driver.lastError();
  EXPECT_EQ(under, 1);
  // The line ends right after the title, with no "(covered)" mark.
  EXPECT_NE(driver.screenText().find("Button #under \"under\"\n"), std::string::npos) << driver.screenText();
}

TEST_F(HonestDriverTest, OnlyAViewDrawnOverItThatTakesTheTouchesCoversAView) {
  int rowTaps = 0, underTaps = 0, coverTaps = 0;
  auto label = [](const std::string& id, const std::string& text, Rect frame) {
    auto l = makeView<Label>(id, frame);
    l->setText(text);
    return l;
  };
  // The label laid over the row takes no touches, so it covers nothing, while the white cover with
  // its tap recognizer lies over both the button and the label below it.
  showPage([&](DriverPage&, View& root) {
    auto row = makeView<View>("row", Rect(0, 100, 375, 44));
    row->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++rowTaps; }));
    row->addSubview(label("rowTitle", "清除缓存", Rect(15, 0, 100, 44)));
    root.addSubview(row);
    // Laid on the row by its page, not inside it: it takes no touches, so a finger on it presses the row.
    root.addSubview(label("sizeLbl", "0B", Rect(260, 100, 100, 44)));
    root.addSubview(makeButton("under", "under", Rect(10, 300, 100, 40), &underTaps));
    root.addSubview(label("hiddenLbl", "hidden", Rect(150, 300, 100, 40)));
    auto cover = makeView<View>("cover", Rect(0, 280, 375, 100));
    cover->setBackgroundColor(Color::whiteColor());
    cover->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++coverTaps; }));
    root.addSubview(cover);
  });
  struct Case {
    const char* view;
    bool covered;
    int* tapped;  // what a tap on it presses; null when it is refused
  };
  // Both row and sizeLbl point at rowTaps, since a finger on the label presses the row; the two
  // covered views have no counter because their taps must fail.
  const Case cases[] = {
      {"row", false, &rowTaps},
      {"sizeLbl", false, &rowTaps},
      {"under", true, nullptr},
      {"hiddenLbl", true, nullptr},
  };
  // The screen is read once before any tap, so every covered mark describes the starting tree.
  const std::string screen = driver.screenText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    const std::string line = screenLineOf(screen, c.view);
    ASSERT_FALSE(line.empty()) << screen;
    EXPECT_EQ(line.find("(covered)") != std::string::npos, c.covered) << screen;
    // before is read only when there is a counter; refused cases are checked by the sum after the
    // loop.
    const int before = c.tapped ? *c.tapped : 0;
    EXPECT_EQ(driver.tap(c.view), c.tapped != nullptr) << driver.lastError();
    if (c.tapped) {
      EXPECT_EQ(*c.tapped, before + 1);
    }
  }
  EXPECT_EQ(underTaps + coverTaps, 0) << "a refused tap reaches neither the view nor its cover";
}

TEST_F(HonestDriverTest, AReferenceThatNamesSeveralViewsIsRefusedWithTheMatches) {
  int anqing = 0, beijing = 0, shanghai = 0, hidden = 0;
  showPage([&](DriverPage&, View& root) {
    root.addSubview(makeButton("cityBtn", "安庆市", Rect(0, 100, 100, 40), &anqing));
    root.addSubview(makeButton("cityBtn", "北京市", Rect(0, 150, 100, 40), &beijing));
    root.addSubview(makeButton("cityBtn", "上海市", Rect(0, 200, 100, 40), &shanghai));
    root.addSubview(makeButton("cityBtn", "石家庄市", Rect(0, 300, 100, 40), &hidden));
    root.addSubview(makeView<View>("cover", Rect(0, 290, 375, 60)));
  });
  // The bare name matches four buttons. The list in the error shows only the three uncovered ones,
  // while the indexes used below count all four in the order they were added.
  EXPECT_FALSE(driver.tap("cityBtn"));
  EXPECT_EQ(driver.lastError(),
            "\"cityBtn\" names 3 views; name one:\n"
            "  cityBtn[0]  Button #cityBtn \"安庆市\"\n"
            "  cityBtn[1]  Button #cityBtn \"北京市\"\n"
            "  cityBtn[2]  Button #cityBtn \"上海市\"");
  EXPECT_EQ(anqing + beijing + shanghai + hidden, 0);

  EXPECT_TRUE(driver.tap("cityBtn[1]")) << driver.lastError();
  // A title alone picks the one button with that text.
  EXPECT_TRUE(driver.tap("上海市")) << driver.lastError();
  EXPECT_EQ(beijing, 1);
  EXPECT_EQ(shanghai, 1);
  // Index 3 reaches the fourth button, the covered one, so this tap is refused because of the
  // cover and not because of the index.
  EXPECT_FALSE(driver.tap("cityBtn[3]"));
  EXPECT_EQ(driver.lastError(), "the tap on Button #cityBtn \"石家庄市\" landed on View #cover");
  // Index 4 is past the last button, and the message counts all four views from 0.
  EXPECT_FALSE(driver.tap("cityBtn[4]"));
  EXPECT_EQ(driver.lastError(), "\"cityBtn\" names 4 views on screen, counted from 0");
  EXPECT_EQ(anqing + hidden, 0);
}

TEST_F(HonestDriverTest, OnlyOneUncoveredMatchIsNotAmbiguous) {
  int front = 0, behind = 0;
  // Two buttons share the name, but the one behind lies under the sheet, so the single uncovered
  // match is tapped without asking which one.
  showPage([&](DriverPage&, View& root) {
    root.addSubview(makeButton("cityBtn", "深圳市", Rect(0, 100, 100, 40), &behind));
    auto sheet = makeView<View>("sheet", Rect(0, 80, 375, 300));
    sheet->addSubview(makeButton("cityBtn", "北京市", Rect(0, 200, 100, 40), &front));
    root.addSubview(sheet);
  });
  EXPECT_TRUE(driver.tap("cityBtn")) << driver.lastError();
  EXPECT_EQ(front, 1);
  EXPECT_EQ(behind, 0);
}

TEST_F(HonestDriverTest, TheScreenDuringAPushShowsOnlyTheArrivingPageAndSettlingEndsTheTransition) {
  auto b = std::make_shared<DriverPage>("B");
  b->build = [](DriverPage&, View& root) { root.addSubview(makeView<Label>("bLabel", Rect(10, 100, 100, 20))); };
  auto a = std::make_shared<DriverPage>("A");
  int dummy = 0;
  a->build = [&](DriverPage& page, View& root) {
    root.addSubview(makeView<Label>("aLabel", Rect(10, 100, 100, 20)));
    auto next = makeButton("next", "next", Rect(10, 200, 100, 40), &dummy);
    next->addTarget([&page, b](Control&) { page.navigationController()->pushViewController(b, true); },
                    kControlEventTouchUpInside);
    root.addSubview(next);
  };
  auto nav = std::make_shared<NavigationController>(a);
  show(nav);
  // Tapping next pushes B with animation, so the transition is still running when the screen is
  // read.
  ASSERT_TRUE(driver.tap("next"));
  ASSERT_TRUE(nav->isTransitioning());
  std::string screen = driver.screenText();
  // While the push runs, the screen is expected to start with B's line and to leave out A's views,
  // and find cannot reach A's button.
  EXPECT_EQ(screen.rfind("screen: DriverPage \"B\"\n", 0), 0u) << screen;
  EXPECT_NE(screen.find("#bLabel"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("#aLabel"), std::string::npos) << screen;
  EXPECT_EQ(driver.find("next"), nullptr);

  auto& clock = app.app().clock();
  TimePoint before = clock.now();
  // settle has to finish the push without moving the clock further than one transition.
  driver.settle();
  EXPECT_FALSE(nav->isTransitioning());
  EXPECT_EQ(b->appearState(), AppearState::Appeared);
  EXPECT_LE(clock.now() - before, NavigationController::kTransitionDuration);
}

TEST_F(HonestDriverTest, SettlingLeavesRepeatingTimersAndLongWaitsAlone) {
  showPage([](DriverPage&, View&) {});
  int ticks = 0;
  // A repeating one-second timer is not waited for: settle leaves both the clock and the tick
  // count where they were.
  auto timer = Timer::scheduled(1s, true, [&] { ++ticks; });
  auto& clock = app.app().clock();
  TimePoint before = clock.now();
  driver.settle();
  EXPECT_EQ(clock.now(), before);
  EXPECT_EQ(ticks, 0);
}

// A page that asks for its data a moment after it opens is settled only when the data is in; what a step did not
// start, and what lies beyond the short bound, is left to a deliberate wait.
TEST_F(HonestDriverTest, SettlingRunsTheShortTimersTheStepStartedAndNoMore) {
  struct Case {
    const char* name;
    Duration delay;
    bool chained;  // each firing starts the next, as a countdown of one-shot timers would
    bool startedBeforeTheStep;
    int firingsAfterSettle;
    Duration clockMovedAtMost;
  };
  // In the first case a 500 ms one-shot fires once, and in the second a 2 s delay is left. In the
  // third the countdown fires at 400 and 800 ms and its third tick, at 1200 ms, is left. In the
  // fourth a timer posted before the step is not run by settle.
  const Case cases[] = {
      {"first data after half a second", 500ms, false, false, 1, 500ms},
      {"a delay longer than the bound", 2s, false, false, 0, 0ms},
      {"a countdown of one-shot ticks", 400ms, true, false, 2, 1s},
      {"a timer the previous step started", 500ms, false, true, 0, 0ms},
  };
  int firings = 0;
  bool chaining = false;
  Duration delay{};
  // While chaining is true, tick posts itself again after the captured delay; turning chaining off
  // before the final advance allows exactly one more firing.
  std::function<void()> tick = [&] {
    ++firings;
    if (chaining) app.app().mainLoop().postAfter(delay, [&] { tick(); });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    firings = 0;
    chaining = c.chained;
    delay = c.delay;
    auto page = showPage([](DriverPage&, View&) {});
    driver.settle();
    if (c.startedBeforeTheStep) {
      // The timer is posted and then the loop is advanced by zero, so it belongs to the previous
      // step and the settle that follows does not run it.
      app.app().mainLoop().postAfter(c.delay, [&] { tick(); });
      driver.advance(0ms);
    }
    auto& clock = app.app().clock();
    TimePoint before = clock.now();
    if (!c.startedBeforeTheStep) app.app().mainLoop().postAfter(c.delay, [&] { tick(); });
    driver.settle();
    EXPECT_EQ(firings, c.firingsAfterSettle);
    EXPECT_LE(clock.now() - before, c.clockMovedAtMost);
    // Whatever is left runs when time is let pass on purpose.
    chaining = false;
    driver.advance(c.delay);
    // A case that does not chain ends with one firing, either from settle or from this advance;
    // the countdown gains only the one tick that was still pending, since chaining is off.
    EXPECT_EQ(firings, c.chained ? c.firingsAfterSettle + 1 : 1);
  }
}

TEST_F(HonestDriverTest, QuickCommandsInTheShellReachTheArrivingPage) {
  // A push and a pop, each followed at once by a tap on the page arriving: the leaving page lies over it until the
  // transition ends, so each command must let the loop settle first.
  int nextTaps = 0, bTaps = 0;
  auto b = std::make_shared<DriverPage>("B");
  b->build = [&](DriverPage&, View& root) {
    auto button = makeButton("bBtn", "bBtn", Rect(0, 0, 375, 667), &bTaps);
    root.addSubview(button);
  };
  auto a = std::make_shared<DriverPage>("A");
  a->build = [&](DriverPage& page, View& root) {
    auto next = makeButton("next", "next", Rect(10, 200, 100, 40), &nextTaps);
    next->addTarget([&page, b](Control&) { page.navigationController()->pushViewController(b, true); },
                    kControlEventTouchUpInside);
    root.addSubview(next);
  };
  auto nav = std::make_shared<NavigationController>(a);
  show(nav);
  CommandShell shell(driver);
  std::string out;
  // Each command must settle before the next one runs: tap bBtn has to reach B's full-screen
  // button, and the second tap next has to reach A after back.
  EXPECT_EQ(runScript(shell, "tap next\ntap bBtn\nback\ntap next\nscreen\n", out), 0) << out;
  EXPECT_EQ(nextTaps, 2);
  EXPECT_EQ(bTaps, 1);
  // An echoed tap next followed at once by B's screen shows that the push had settled before the
  // output was printed.
  EXPECT_NE(out.find("> tap next\nscreen: DriverPage \"B\"\n"), std::string::npos) << out;
}

TEST_F(HonestDriverTest, SelectingARowBelowTheScreenBringsItOnScreenFirst) {
  // The list is taller than the screen: the row is "visible" in the list's bounds but not on screen.
  class List : public DriverPage, public TableViewDataSource, public TableViewDelegate {
   public:
    std::vector<int> selected;
    int numberOfRows(TableView&, int) override { return 60; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
      auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "");
      cell->textLabel().setText("row " + std::to_string(path.row));
      return cell;
    }
    void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path.row); }
  };
  auto list = std::make_shared<List>();
  list->build = [&](DriverPage&, View& root) {
    // The table is 1400 points tall, more than the 667-point screen, so row 20, at 880 with
    // 44-point rows, is inside the table's bounds but off screen.
    auto table = makeView<TableView>("listView", Rect(0, 0, 375, 1400));
    // The page is its own data source and delegate; dynamic_pointer_cast reaches those bases of
    // the shared List.
    table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(list));
    table->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(list));
    root.addSubview(table);
  };
  show(list);
  ASSERT_TRUE(driver.selectRow("listView", 20)) << driver.lastError();
  EXPECT_EQ(list->selected, (std::vector<int>{20}));
}

TEST_F(HonestDriverTest, SectionHeadersReadInTheirPlaceAmongTheRows) {
  class List : public DriverPage, public TableViewDataSource {
   public:
    int numberOfSections(TableView&) override { return 2; }
    int numberOfRows(TableView&, int) override { return 2; }
    std::string titleForHeader(TableView&, int section) override { return section == 0 ? "A" : "B"; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
      auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "");
      cell->textLabel().setText(std::to_string(path.section) + "." + std::to_string(path.row));
      return cell;
    }
  };
  auto list = std::make_shared<List>();
  list->build = [&](DriverPage&, View& root) {
    auto table = makeView<TableView>("listView", root.bounds());
    table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(list));
    root.addSubview(table);
  };
  show(list);
  std::string screen = driver.screenText();
  // Each search includes the quote marks, so "A" matches a printed title and not a letter inside
  // other text.
  size_t a = screen.find("\"A\""), r00 = screen.find("\"0.0\""), r01 = screen.find("\"0.1\""), b = screen.find("\"B\""),
         r10 = screen.find("\"1.0\"");
  ASSERT_NE(b, std::string::npos) << screen;
  // Header A comes before row 0.0, and header B after row 0.1 and before row 1.0.
  EXPECT_LT(a, r00) << screen;
  EXPECT_LT(r01, b) << screen;
  EXPECT_LT(b, r10) << screen;
}

TEST_F(HonestDriverTest, TheBarsBackArrowReadsAsBack) {
  auto b = std::make_shared<DriverPage>("B");
  auto a = std::make_shared<DriverPage>("A");
  auto nav = std::make_shared<NavigationController>(a);
  show(nav);
  auto arrow = makeView<Button>("backItem", Rect(0, 0, 30, 30));
  // The arrow has only a picture and no title, yet the bar is expected to read it as back.
  arrow->setImage(Image::filled({30, 30}, Color::black()), kControlStateNormal);
  b->navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(arrow));
  nav->pushViewController(b, false);
  driver.settle();
  // The left item prints as [back] and the title as "B", and the right side, which B leaves empty,
  // prints as a dash.
  EXPECT_NE(driver.screenText().find("bar: [back] | \"B\" | -\n"), std::string::npos) << driver.screenText();
  ASSERT_TRUE(driver.back()) << driver.lastError();
}

TEST_F(HonestDriverTest, APictureOnlyBarItemShowsTheReferenceThatTapsIt) {
  auto a = std::make_shared<DriverPage>("A");
  auto nav = std::make_shared<NavigationController>(a);
  show(nav);
  int taps = 0;
  auto menu = BarButtonItem::withImage(Image::filled({20, 20}, Color::black()), [&](BarButtonItem&) { ++taps; });
  menu->setIdentifier("menuBtn");
  auto share = makeView<Button>("shareBtn", Rect(0, 0, 30, 30));
  share->setImage(Image::filled({30, 30}, Color::black()), kControlStateNormal);
  // There are two right items with pictures only, one made from an image and one from a custom
  // button view.
  a->navigationItem().setRightBarButtonItems({menu, BarButtonItem::withCustomView(share)});
  driver.settle();
  const std::string screen = driver.screenText();
  const size_t bar = screen.find("bar: ");
  ASSERT_NE(bar, std::string::npos) << screen;
  const std::string line = screen.substr(bar, screen.find('\n', bar) - bar);
  // Each item's bar entry must end with the identifier that a tap command can use to reach it.
  EXPECT_NE(line.find("> #menuBtn]"), std::string::npos) << line;
  EXPECT_NE(line.find("> #shareBtn]"), std::string::npos) << line;
  ASSERT_TRUE(driver.tap("menuBtn")) << driver.lastError();
  EXPECT_EQ(taps, 1);
}

}  // namespace
