/*
 * Tests alerts with buttons and content views in a UiTest fixture that shows a blank page; its
 * driver drains the loop, reads the screen text and answers alerts by button title.
 * LoggingDelegate appends each click, will-dismiss and did-dismiss call, with its button index, to
 * a vector the test owns. priceDialog builds an alert with a 270 by 100 content view of two
 * labels, an ordinary button and a cancel button, each with its own handler. The tests cover the
 * order of delegate calls and handlers, the content's place against the buttons, a handler that
 * shows the next dialog for the shell to answer, and alerts with the same text not stacking.
 */
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"

using namespace plat;

namespace {

class LoggingDelegate : public AlertViewDelegate {
 public:
  // Only a reference is kept, so the vector must outlive the delegate; the tests declare the log
  // before the delegate.
  explicit LoggingDelegate(std::vector<std::string>& log) : log_(log) {}
  void clickedButtonAtIndex(AlertView&, int i) override { log_.push_back("clicked " + std::to_string(i)); }
  void willDismissWithButtonIndex(AlertView&, int i) override { log_.push_back("will " + std::to_string(i)); }
  void didDismissWithButtonIndex(AlertView&, int i) override { log_.push_back("did " + std::to_string(i)); }

 private:
  std::vector<std::string>& log_;
};

class AlertButtonsTest : public ui_test::UiTest {
 protected:
  void SetUp() override { show(std::make_shared<ViewController>()); }

  // A dialog of its own content, 270 by 100 points: two lines about a price, and "提交" and "取消".
  std::shared_ptr<AlertView> priceDialog(int highest, std::function<void()> submit, std::function<void()> cancel) {
    auto content = std::make_shared<View>(Rect(0, 0, 270, 100));
    auto line1 = makeView<Label>("maxPriceLbl", Rect(10, 10, 250, 40));
    line1->setText("当前最高价" + std::to_string(highest) + "元");
    content->addSubview(line1);
    auto line2 = makeView<Label>("totalPriceLbl", Rect(10, 60, 250, 20));
    // The total is the highest price plus 50, so 300 shows 350.
    line2->setText("总价格：" + std::to_string(highest + 50) + "元");
    content->addSubview(line2);
    auto alert = std::make_shared<AlertView>("提示", "");
    alert->setContentView(content);
    alert->addButtonWithTitle("提交", std::move(submit));
    // The submit button, added first, gets index 0, and the cancel button gets 1, as the first
    // test checks.
    alert->addCancelButtonWithTitle("取消", std::move(cancel));
    return alert;
  }
  // Every shown alert appears in the screen text with "alert:", so finding it means some alert is
  // still up.
  bool alertShown() const { return driver.screenText().find("alert:") != std::string::npos; }
};

TEST_F(AlertButtonsTest, OnlyTheTappedButtonsHandlerRunsOnceThePanelHasGone) {
  std::vector<std::string> log;
  auto delegate = std::make_shared<LoggingDelegate>(log);
  auto alert = priceDialog(
      300, [&] { log.push_back(alertShown() ? "submit while shown" : "submit"); }, [&] { log.push_back("cancel"); });
  alert->setDelegate(delegate);
  EXPECT_EQ(alert->cancelButtonIndex(), 1);
  EXPECT_EQ(alert->firstOtherButtonIndex(), 0);
  alert->show();
  driver.runUntilIdle();
  // The screen lists the title and indexed buttons on one line, then the content's labels indented
  // below.
  EXPECT_NE(driver.screenText().find("alert: \"提示\" [0:提交] [1:取消]\n"
                                     "  Label #maxPriceLbl \"当前最高价300元\"\n"
                                     "  Label #totalPriceLbl \"总价格：350元\""),
            std::string::npos)
      << driver.screenText();

  ASSERT_TRUE(driver.answerAlert("提交")) << driver.lastError();
  // The delegate hears clicked, will and did, and only then does the submit handler run, with the
  // panel already gone; the cancel handler never runs.
  EXPECT_EQ(log, (std::vector<std::string>{"clicked 0", "will 0", "did 0", "submit"}));
  EXPECT_FALSE(alertShown());
}

TEST_F(AlertButtonsTest, TheContentSitsBetweenTheTitleAndTheButtonsAndTakesNoButtonsTap) {
  int submits = 0, cancels = 0;
  auto alert = priceDialog(
      300, [&] { ++submits; }, [&] { ++cancels; });
  alert->show();
  driver.runUntilIdle();
  Rect content = alert->contentView()->frame();
  EXPECT_EQ(content.width(), 270);
  EXPECT_EQ(content.height(), 100);
  // Both buttons start at or below the content's bottom edge.
  for (int i = 0; i < 2; ++i) EXPECT_GE(alert->buttonAt(i)->frame().y(), content.maxY()) << i;
  // A tap on a label inside the content neither answers nor closes the alert.
  ASSERT_TRUE(driver.tap("totalPriceLbl")) << driver.lastError();
  EXPECT_TRUE(alertShown());
  EXPECT_EQ(submits + cancels, 0);
  ASSERT_TRUE(driver.answerAlert("取消"));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(submits, 0);
}

// A refused bid asks again with the newer price: the next dialog, shown from a handler, is the one left on screen
// and the one the simulator's `alert` answers.
TEST_F(AlertButtonsTest, AHandlerMayShowTheNextDialogAndTheShellAnswersIt) {
  std::vector<std::string> log;
  std::shared_ptr<AlertView> second;
  auto first = priceDialog(
      300,
      [&] {
        // The second dialog is built and shown inside the first dialog's submit handler.
        second = priceDialog(
            400, [&] { log.push_back("submit 400"); }, [&] { log.push_back("cancel 400"); });
        second->show();
      },
      [&] { log.push_back("cancel 300"); });
  first->show();
  CommandShell shell(driver);
  // The shell's alert command answers the shown dialog by button title.
  ASSERT_TRUE(shell.execute("alert 提交").ok);
  driver.runUntilIdle();
  EXPECT_NE(driver.screenText().find("当前最高价400元"), std::string::npos) << driver.screenText();
  // The first dialog has gone, and the new one, with the higher price, is the one on screen.
  EXPECT_FALSE(first->isVisible());
  auto answer = shell.execute("alert 取消");
  ASSERT_TRUE(answer.ok) << answer.message;
  // Only "cancel 400" is logged: the first submit handler logs nothing itself, and "cancel 300"
  // never ran.
  EXPECT_EQ(log, (std::vector<std::string>{"cancel 400"}));
  EXPECT_FALSE(alertShown());
}

}  // namespace

TEST_F(AlertButtonsTest, AnAlertSayingWhatTheShownOneSaysDoesNotStackOnIt) {
  // Counts the "alert:" entries in the screen text, one for each alert on screen.
  auto count = [&] {
    const std::string screen = driver.screenText();
    size_t n = 0;
    for (size_t at = screen.find("alert:"); at != std::string::npos; at = screen.find("alert:", at + 1)) ++n;
    return n;
  };
  std::vector<std::shared_ptr<AlertView>> raised;
  for (int i = 0; i < 6; ++i) {
    // Six alerts with the same title, message and button; only the first is shown, and the others
    // do not stack on it.
    raised.push_back(std::make_shared<AlertView>("提示", "没有相册权限", nullptr, "确定"));
    raised.back()->show();
  }
  driver.runUntilIdle();
  EXPECT_EQ(count(), 1u) << driver.screenText();
  EXPECT_TRUE(raised.front()->isVisible());
  EXPECT_FALSE(raised.back()->isVisible());

  // Another text stacks as before; once the first is answered, the same text shows again.
  auto other = std::make_shared<AlertView>("提示", "没有相机权限", nullptr, "确定");
  other->show();
  driver.runUntilIdle();
  EXPECT_EQ(count(), 2u) << driver.screenText();
  // Both shown alerts are dismissed with button 0, which leaves the screen with no alert.
  other->dismissWithClickedButtonIndex(0, false);
  raised.front()->dismissWithClickedButtonIndex(0, false);
  driver.runUntilIdle();
  EXPECT_EQ(count(), 0u) << driver.screenText();
  // Once the first is answered, an alert with the same text shows again.
  raised.back()->show();
  driver.runUntilIdle();
  EXPECT_EQ(count(), 1u) << driver.screenText();
}
