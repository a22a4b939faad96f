// The icon toasts that report a reply never show an icon alone: a reply without a message shows the text of its code
// when the strings have one, else the general text of the toast's kind; a message, or a key, shows as before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITNavigationController.h"
#include "core/ITUIToastUtil.h"
#include "core/ITWindowUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using testing_support::AppHarness;
using namespace std::chrono_literals;

// One row of the table: a name for failure messages, a call that shows a toast on the given view,
// and the text expected both on the HUD's details label and in the screen's toast line.
struct ToastCase {
  const char* name;
  std::function<void(plat::View*)> show;
  std::string text;  // the text the user reads
};

// Logging in and launching give the key window its navigation stack. The two ASSERT_NE checks make
// sure the strings hold the general failure and success texts, so the fallback cases never compare
// against a bare key. A blank message counts as none, and a code the strings lack falls back to
// the failure text.
TEST(ToastUtil, AnIconToastAlwaysHasAText) {
  AppHarness app;
  app.logIn("u-1001", "tok-1");
  app.launch();
  const std::string failure = plat::localized("SYS_ERROR");
  const std::string success = plat::localized("tips_operate_success");
  ASSERT_NE(failure, "SYS_ERROR");
  ASSERT_NE(success, "tips_operate_success");
  const std::vector<ToastCase> cases = {
      {"a failure's message", [](plat::View* v) { ITUIToastUtil::showCloseToastForReply("SALON_FULL", "满了", v); },
       "满了"},
      {"a failure without message: its code's text",
       [](plat::View* v) { ITUIToastUtil::showCloseToastForReply("SALON_FULL", "", v); },
       plat::localized("SALON_FULL")},
      {"a blank message is none",
       [](plat::View* v) { ITUIToastUtil::showCloseToastForReply("CUSTOM_SERVER_ERROR", "  ", v); },
       plat::localized("CUSTOM_SERVER_ERROR")},
      {"a code the strings do not know: the general failure",
       [](plat::View* v) { ITUIToastUtil::showCloseToastForReply("SOMETHING_NEW", "", v); }, failure},
      {"neither code nor message", [](plat::View* v) { ITUIToastUtil::showCloseToastForReply("", "", v); }, failure},
      {"a page that reports by code: its text",
       [](plat::View* v) { ITUIToastUtil::showCloseToastForCode("SALON_FULL", v); }, plat::localized("SALON_FULL")},
      {"a page that reports by code, with a code the strings do not know",
       [](plat::View* v) { ITUIToastUtil::showCloseToastForCode("SOMETHING_NEW", v); }, failure},
      {"a remind toast by code, with no code", [](plat::View* v) { ITUIToastUtil::showRemindToastForCode("", v); },
       failure},
      {"a close toast of an empty message", [](plat::View* v) { ITUIToastUtil::showCloseToastRes("", v); }, failure},
      {"a remind toast of an empty key", [](plat::View* v) { ITUIToastUtil::showRemindToastRes("", v); }, failure},
      {"a complete toast of an empty message", [](plat::View* v) { ITUIToastUtil::showCompleteToastRes("", v); },
       success},
      {"a complete toast's message", [](plat::View* v) { ITUIToastUtil::showCompleteToastRes("已接受", v); }, "已接受"},
      {"a key", [](plat::View* v) { ITUIToastUtil::showCloseToastRes("tips_login_failure", v); },
       plat::localized("tips_login_failure")},
  };
  // Each case pushes a fresh page without animation and runs the driver until idle, so every toast
  // lands alone on a view of its own and exactly one HUD is found there.
  for (const auto& c : cases) {
    auto page = std::make_shared<ITBaseViewController>();
    dynamic_cast<ITNavigationController*>(ITWindowUtil::getKeyWindow()->rootViewController().get())
        ->pushViewController(page, false);
    app.driver.runUntilIdle();
    c.show(page->view().get());
    const auto huds = plat::ProgressHud::hudsIn(*page->view());
    ASSERT_EQ(huds.size(), 1u) << c.name;
    EXPECT_EQ(huds[0]->detailsLabelText(), c.text) << c.name;
    EXPECT_NE(testing_support::toastLine(app.screen()).find(c.text), std::string::npos) << c.name << "\n"
                                                                                        << app.screen();
  }
}

// A page with one button under its toasts.
class ToastedPage : public ITBaseViewController {
 public:
  // Counts the button taps that got through the toast.
  int presses = 0;
  void viewDidLoad() override {
    // The base class's viewDidLoad runs before the button is added.
    ITBaseViewController::viewDidLoad();
    auto button = plat::makeView<plat::Button>("submitBtn", plat::Rect(20, 300, 150, 44));
    button->setTitle("提交");
    button->addTarget([this](plat::Control&) { ++presses; }, plat::kControlEventTouchUpInside);
    view()->addSubview(button);
  }
};

// The same toast shown twice a second apart, the repeat unseen: whichever of the two a page waits for, the taps wait
// for its completion, and the toast reads on screen while they wait (never an unseen cover).
TEST(ToastUtil, ARepeatedToastTakesTheTapsUntilTheLaterOneAPageWaitsForHasEnded) {
  // The first toast is shown at 0 s and the repeat at 1 s; both Durations count from the first
  // show.
  struct Case {
    const char* name;
    bool firstWaited, repeatWaited;
    plat::Duration shownUntil;      // when the toast leaves the screen
    plat::Duration takesTapsUntil;  // when a tap on the page gets through again
  };
  // A page that waits for a toast keeps losing taps for the HUD's fade after the text has left the
  // screen.
  const auto fade = plat::ProgressHud::kAnimationDuration;
  // An unwaited repeat does not lengthen the display: the text stays until 3 s only when the
  // repeat is waited for. When neither toast is waited for, taps pass from the start.
  const Case cases[] = {
      {"the repeat is waited for", false, true, 3s, 3s + fade},
      {"the first is waited for", true, false, 2s, 2s + fade},
      {"both are waited for", true, true, 3s, 3s + fade},
      {"neither is waited for", false, false, 2s, 0s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    app.logIn("u-1001", "tok-1");
    app.launch();
    const std::string text = plat::localized("tips_opinion_save_success");
    auto page = std::make_shared<ToastedPage>();
    dynamic_cast<ITNavigationController*>(ITWindowUtil::getKeyWindow()->rootViewController().get())
        ->pushViewController(page, false);
    app.driver.runUntilIdle();
    // The number of completions expected: one for each show that passed a callback.
    const int waited = int{c.firstWaited} + int{c.repeatWaited};
    int completions = 0;
    // A Completion is passed only for a show that is waited for; any other show gets nullptr.
    auto show = [&](bool waitedFor) {
      ITUIToastUtil::showCompleteToastRes("tips_opinion_save_success", page->view().get(),
                                          waitedFor ? ITUIToastUtil::Completion([&] { ++completions; }) : nullptr);
    };
    show(c.firstWaited);
    app.driver.advance(1s);
    show(c.repeatWaited);
    // Sampled from 1 s to 4 s in 100 ms steps of driver time. At each step there is at most one
    // toast line, seen only before shownUntil, and a tap passes only from takesTapsUntil on. A
    // refused tap's error names the toast's text, which shows that a visible toast is what blocks
    // it.
    for (plat::Duration at = 1s; at <= 4s; at += 100ms) {
      const std::string screen = app.screen();
      const size_t toast = screen.find("toast:");
      EXPECT_EQ(toast, screen.rfind("toast:")) << screen;
      EXPECT_EQ(toast != std::string::npos, at < c.shownUntil) << at.count() << "\n" << screen;
      const int pressesBefore = page->presses;
      const bool passed = app.driver.tap("submitBtn");
      EXPECT_EQ(passed, at >= c.takesTapsUntil) << at.count() << " " << app.driver.lastError();
      EXPECT_EQ(page->presses, pressesBefore + (passed ? 1 : 0));
      // By the time taps get through again, every waited-for completion has run.
      if (passed) {
        EXPECT_EQ(completions, waited) << at.count();
      }
      if (!passed) {
        EXPECT_NE(app.driver.lastError().find(text), std::string::npos) << app.driver.lastError();
      }
      app.driver.advance(100ms);
    }
    EXPECT_EQ(completions, waited);
  }
}

}  // namespace
