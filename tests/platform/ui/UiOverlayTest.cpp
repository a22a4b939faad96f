/*
 * Tests the overlays a page can show: toasts and loading overlays built on ProgressHud, alerts,
 * and action sheets. Each test shows one OverlayPage through the UiTest fixture and then works
 * only through the fixture's driver. The driver reads the screen as text, taps views by reference,
 * answers alerts, and advances a clock that runs the delays and animations. The page is also the
 * delegate of every overlay, so a test can check which callbacks ran, and in what order, by
 * comparing its log.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using namespace plat;
using Log = std::vector<std::string>;

namespace {

// Acts as both the page under test and the delegate of its alerts, sheets and huds; every callback
// writes one line to log, so a test can compare the whole call order at once.
class OverlayPage : public ViewController,
                    public AlertViewDelegate,
                    public ActionSheetDelegate,
                    public ProgressHudDelegate {
 public:
  Log log;
  // Counts touch-ups on loginBtn, so a tap that an overlay swallows leaves it unchanged.
  int taps = 0;
  void viewDidLoad() override {
    auto b = makeView<Button>("loginBtn", Rect(10, 300, 100, 40));
    b->setTitle("登录");
    b->addTarget([this](Control&) { ++taps; }, kControlEventTouchUpInside);
    view()->addSubview(b);
  }
  // The sheet's overloads of the same names stay visible beside the alert's.
  using ActionSheetDelegate::didDismissWithButtonIndex;
  using ActionSheetDelegate::willDismissWithButtonIndex;
  // Alert callbacks log the button index; the alert test expects clicked, then willDismiss, then
  // didDismiss.
  void clickedButtonAtIndex(AlertView&, int i) override { log.push_back("clicked " + std::to_string(i)); }
  void willDismissWithButtonIndex(AlertView&, int i) override { log.push_back("willDismiss " + std::to_string(i)); }
  void didDismissWithButtonIndex(AlertView&, int i) override { log.push_back("didDismiss " + std::to_string(i)); }
  // Uses a different prefix from the alert callbacks, so a log entry shows which kind of overlay
  // called back.
  void clickedButtonAtIndex(ActionSheet&, int i) override { log.push_back("sheet " + std::to_string(i)); }
  void hudWasHidden(ProgressHud&) override { log.push_back("hudWasHidden"); }
};

class OverlayTest : public ui_test::UiTest {
 protected:
  // A new page is created for each test and shown in SetUp before the test body runs.
  std::shared_ptr<OverlayPage> page = std::make_shared<OverlayPage>();
  void SetUp() override { show(page); }
};

// Shown as the toast helper of the pages shows it: an icon, a text, two seconds, then hidden with animation.
enum class Touches { Take, Pass };
// Returns the hud, but once the hide completes, removing it from its superview can leave a
// caller's weak reference expired. The completion block captures only a weak_ptr because the hud
// stores the block, and a strong capture would form a cycle that keeps it alive.
std::shared_ptr<ProgressHud> showToast(View& view, const std::string& text, std::function<void()> completion,
                                       Touches touches = Touches::Take) {
  auto hud = std::make_shared<ProgressHud>(view);
  // With Pass, taps reach the views under the toast; with Take, the toast absorbs them.
  hud->setPassesTouches(touches == Touches::Pass);
  view.addSubview(hud);
  auto icon = Image::filled({37, 37}, Color::whiteColor(), 2);
  // Naming the image is what makes the screen text show it as <icon_complete>.
  icon->setName("icon_complete");
  hud->setCustomView(std::make_shared<ImageView>(icon));
  hud->setMode(HudMode::CustomView);
  hud->setDetailsLabelText(text);
  std::weak_ptr<ProgressHud> weak = hud;
  hud->setCompletionBlock([weak, completion] {
    completion();
    if (auto h = weak.lock()) h->removeFromSuperview();
  });
  hud->show(true);
  // Starts hiding after a 2-second delay, so the completion runs at 2s plus
  // ProgressHud::kAnimationDuration, as the next test traces.
  hud->hide(true, 2s);
  return hud;
}

TEST_F(OverlayTest, AToastRunsItsCompletionOnceAfterTwoSecondsAndTheHideAnimation) {
  int completions = 0;
  // The toast is held only weakly, so expired() after the hide proves nothing else kept the hud
  // alive.
  std::weak_ptr<ProgressHud> toast = showToast(*page->view(), "登录成功", [&] { ++completions; });
  EXPECT_NE(driver.screenText().find("toast: <icon_complete> \"登录成功\""), std::string::npos) << driver.screenText();
  driver.advance(2s);
  // At exactly 2s the hide animation has only just started, so the completion has not yet run.
  EXPECT_EQ(completions, 0);
  driver.advance(ProgressHud::kAnimationDuration);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(toast.expired());
  EXPECT_EQ(driver.screenText().find("toast:"), std::string::npos);
  driver.advance(10s);
  EXPECT_EQ(completions, 1);
}

// The same toast shown again while it shows (a refused key pressed ten times) reads once, each still runs its
// completion on its own time, and a toast told to pass touches lets the taps reach what lies under it.
TEST_F(OverlayTest, ARepeatedToastShowsOnceAndLetsTapsThrough) {
  // Ten identical toasts produce a single "toast:" line (its first and last positions match), yet
  // each of the ten completions still runs.
  int completions = 0;
  for (int i = 0; i < 10; ++i)
    showToast(
        *page->view(), "卡号过长", [&] { ++completions; }, Touches::Pass);
  const std::string screen = driver.screenText();
  EXPECT_EQ(screen.find("toast:"), screen.rfind("toast:")) << screen;
  EXPECT_NE(screen.find("toast: <icon_complete> \"卡号过长\""), std::string::npos) << screen;
  // Because these toasts pass touches, the button beneath them is not marked as covered.
  EXPECT_EQ(screen.find("(covered)"), std::string::npos) << screen;
  EXPECT_TRUE(driver.tap("loginBtn")) << driver.lastError();
  EXPECT_EQ(page->taps, 1);
  driver.advance(3s);
  EXPECT_EQ(completions, 10);
  EXPECT_EQ(driver.screenText().find("toast:"), std::string::npos);
  // Once gone, the same text shows again; another text shows beside it.
  showToast(*page->view(), "卡号过长", [] {});
  showToast(*page->view(), "请输入正确的金额", [] {});
  const std::string again = driver.screenText();
  EXPECT_NE(again.find("\"卡号过长\""), std::string::npos) << again;
  EXPECT_NE(again.find("\"请输入正确的金额\""), std::string::npos) << again;
}

// A toast whose end a page waits for (the form that closes when its success toast ends) takes the taps until it has
// ended, also when it is the unseen repeat of one that would let them through.
TEST_F(OverlayTest, AToastTakesTheTapsOfWhatItCoversUntilItEnds) {
  // The first toast passes touches and the identical second one takes them. The hidden repeat
  // still blocks the tap, and the refusal names the toast's text.
  showToast(
      *page->view(), "提交成功", [] {}, Touches::Pass);
  showToast(*page->view(), "提交成功", [] {});
  EXPECT_EQ(driver.screenText().find("toast:"), driver.screenText().rfind("toast:")) << driver.screenText();
  EXPECT_FALSE(driver.tap("loginBtn"));
  EXPECT_NE(driver.lastError().find("提交成功"), std::string::npos) << driver.lastError();
  EXPECT_EQ(page->taps, 0);
  // Three seconds covers the 2s delay plus the hide animation for both toasts, so afterwards the
  // tap goes through.
  driver.advance(3s);
  EXPECT_TRUE(driver.tap("loginBtn")) << driver.lastError();
  EXPECT_EQ(page->taps, 1);
}

TEST_F(OverlayTest, TheLoadingOverlayCoversThePageUntilHidden) {
  // A loading overlay takes taps because it covers the whole page; hudWasHidden is logged only
  // once the animation has run. After that, hideFrom returns false because no hud is left to hide.
  auto hud = ProgressHud::showOn(*page->view(), true);
  hud->setDelegate(page);
  hud->setDetailsLabelText("加载中...");
  EXPECT_NE(driver.screenText().find("overlay: \"加载中...\""), std::string::npos);
  EXPECT_FALSE(driver.tap("loginBtn"));
  EXPECT_EQ(page->taps, 0);
  hud->hide(true);
  driver.advance(ProgressHud::kAnimationDuration);
  EXPECT_EQ(page->log, (Log{"hudWasHidden"}));
  EXPECT_TRUE(ProgressHud::hudsIn(*page->view()).empty());
  EXPECT_TRUE(driver.tap("loginBtn"));
  EXPECT_FALSE(ProgressHud::hideFrom(*page->view(), true));
}

// The cancel title gets index 0 and the other titles follow from 1. The local reference is dropped
// right after show, yet the alert is still answered, which shows that showing it keeps it alive.
TEST_F(OverlayTest, AnAlertTakesEveryTouchAndTellsItsDelegateInOrder) {
  auto alert = std::make_shared<AlertView>("提示", "您未安装微信客户端，是否下载安装？", page, "取消",
                                           std::vector<std::string>{"确定"});
  int handled = -1;
  alert->setClickHandler([&](int i) { handled = i; });
  alert->show();
  alert.reset();
  EXPECT_NE(driver.screenText().find("alert: \"提示\" \"您未安装微信客户端，是否下载安装？\" [0:取消] [1:确定]"),
            std::string::npos)
      << driver.screenText();
  EXPECT_FALSE(driver.tap("loginBtn"));
  EXPECT_EQ(page->taps, 0);
  // Answering by the title 确定 resolves to index 1, which both the delegate and the click handler
  // receive.
  ASSERT_TRUE(driver.answerAlert("确定")) << driver.lastError();
  EXPECT_EQ(page->log, (Log{"clicked 1", "willDismiss 1", "didDismiss 1"}));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(driver.screenText().find("alert:"), std::string::npos);
  EXPECT_TRUE(driver.tap("loginBtn"));
  // With no alert on screen, answering fails and says so in lastError.
  EXPECT_FALSE(driver.answerAlert(0));
  EXPECT_EQ(driver.lastError(), "no alert is shown");
}

// Button order is destructive, then the others, then cancel last: 0, 1–2, 3.
TEST_F(OverlayTest, ActionSheetButtonsRunDestructiveOthersThenCancel) {
  auto sheet = std::make_shared<ActionSheet>("", page, "取消", "删除", std::vector<std::string>{"拍照", "从相册选择"});
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  sheet->showInView(page->view().get());
  EXPECT_NE(driver.screenText().find("sheet: [0:删除] [1:拍照] [2:从相册选择] [3:取消]"), std::string::npos);
  ASSERT_TRUE(driver.answerAlert(2));
  EXPECT_EQ(page->log, (Log{"sheet 2"}));
}

// Showing an alert leaves the app window as the key window; the answer at the end closes the
// alert.
TEST_F(OverlayTest, AnAlertKeepsTheAppWindowKey) {
  Window* key = UiApplication::shared().keyWindow();
  auto alert = std::make_shared<AlertView>("提示", "", nullptr, "好");
  alert->show();
  EXPECT_EQ(UiApplication::shared().keyWindow(), key);
  driver.answerAlert("好");
}

}  // namespace
