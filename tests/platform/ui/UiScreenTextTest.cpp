/*
 * Tests how the driver renders the screen as text and finds views. It covers the page, bar and tab
 * lines, one line per visible view with its #reference and state, and the marks given to controls
 * that lack a reference or label. The same file checks text metrics, the per-test screen and
 * device setup, and the display lists that drawing views record. Each test builds its own
 * TestContext, so screen changes made in one test do not carry over to the next.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiFixture.h"

using namespace plat;

namespace {

// Builds one view of each kind the screen text lists, plus a hidden, an off-screen and an
// unreferenced label to show which ones appear.
class ProfilePage : public ViewController {
 public:
  // Setting the title in the constructor makes it appear in both the screen line and the bar line;
  // the bar shows "-" on each side because it has no bar items.
  ProfilePage() { setTitle("资料"); }
  void viewDidLoad() override {
    auto& root = *view();
    // A plain container with no reference gets no line of its own, and its subviews are listed
    // unindented.
    auto header = std::make_shared<View>(Rect(0, 0, 375, 100));
    auto name = makeView<Label>("nameLabel", Rect(10, 10, 200, 20));
    // The newline is printed escaped as \n, which keeps each view on one line.
    name->setText("张三\n北京");
    header->addSubview(name);
    auto avatar = makeView<ImageView>("avatar", Rect(10, 40, 50, 50));
    auto img = Image::filled({50, 50}, Color::gray(), 2);
    img->setName("avatar_default");
    avatar->setImage(img);
    header->addSubview(avatar);
    root.addSubview(header);
    auto save = makeView<Button>("saveBtn", Rect(10, 120, 100, 40));
    save->setTitle("保存");
    save->setEnabled(false);
    root.addSubview(save);
    auto phone = makeView<TextField>("phoneTxt", Rect(10, 170, 200, 30));
    phone->setPlaceholder("手机号");
    root.addSubview(phone);
    // Even with a zero-size frame the switch is listed, shown as on.
    auto notify = makeView<Switch>("notifySwitch", Rect(10, 210, 0, 0));
    notify->setOn(true);
    root.addSubview(notify);
    auto pages = makeView<PageControl>("pageControl", Rect(0, 250, 375, 20));
    // Three pages with the first one current read as 1/3.
    pages->setNumberOfPages(3);
    root.addSubview(pages);
    auto hiddenLabel = makeView<Label>("hiddenLabel", Rect(10, 280, 100, 20));
    hiddenLabel->setText("看不见");
    hiddenLabel->setHidden(true);
    root.addSubview(hiddenLabel);
    // At y 2000 the label lies below the 667-point screen, so it is left out.
    auto offscreen = makeView<Label>("offscreen", Rect(10, 2000, 100, 20));
    offscreen->setText("在屏幕外");
    root.addSubview(offscreen);
    // Without a reference, the line has no #name.
    auto plain = std::make_shared<Label>(Rect(10, 300, 100, 20));
    plain->setText("无名");
    root.addSubview(plain);
  }
};

TEST(ScreenText, ListsTheTopPageItsBarItsViewsAndTabs) {
  testing_support::TestContext app;
  Driver driver;
  // The navigation controller's badge shows as "(3)" in the tab line; the selected second tab is
  // marked with * and its top page fills the screen line.
  auto nav = std::make_shared<NavigationController>(std::make_shared<ProfilePage>());
  nav->tabBarItem().setTitle("我");
  nav->tabBarItem().setBadgeValue("3");
  auto other = std::make_shared<ViewController>();
  other->setTitle("首页");
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({other, nav});
  tabs->setSelectedIndex(1);
  auto window = std::make_shared<Window>();
  window->setRootViewController(tabs);
  window->makeKeyAndVisible();
  EXPECT_EQ(driver.screenText(),
            "screen: ProfilePage \"资料\"\n"
            "bar: - | \"资料\" | -\n"
            "Label #nameLabel \"张三\\n北京\"\n"
            "ImageView #avatar <avatar_default>\n"
            "Button #saveBtn \"保存\" (disabled)\n"
            "TextField #phoneTxt \"\" placeholder=\"手机号\"\n"
            "Switch #notifySwitch on\n"
            "PageControl #pageControl 1/3\n"
            "Label \"无名\"\n"
            "tabs: [首页] [我 (3)]*\n");
  EXPECT_EQ(driver.find("hiddenLabel"), nullptr);
  // find skips hidden views, but findAny still reaches them.
  EXPECT_NE(driver.findAny("hiddenLabel"), nullptr);
  EXPECT_EQ(driver.find("offscreen"), nullptr);
  // Searching by the button's title returns the button itself.
  EXPECT_EQ(driver.findText("保存"), driver.find("saveBtn"));
}

// Every view a tap does something on shows with a reference and a label: one without either says so on its line,
// printed even when it would show nothing; a label laid on a button names it; a mark a page laid on a button under
// a name of its own shows beneath it, with the count it stands for.
TEST(ScreenText, ControlsWithoutAReferenceOrALabelAreMarked) {
  testing_support::TestContext app;
  Driver driver;
  auto page = std::make_shared<ViewController>();
  auto window = std::make_shared<Window>();
  window->setRootViewController(page);
  window->makeKeyAndVisible();
  auto& root = *page->view();
  auto act = [](Control&) {};
  // The button has an action but no title, so its line reads (no label).
  auto bare = makeView<Button>("codeBtn", Rect(10, 10, 100, 30));
  bare->addTarget(act, kControlEventTouchUpInside);
  root.addSubview(bare);
  auto faced = makeView<Button>("doneBtn", Rect(10, 50, 100, 30));
  faced->addTarget(act, kControlEventTouchUpInside);
  // A label laid on the button supplies the button's label, and findText on that text returns the
  // button rather than the label.
  auto face = makeView<Label>("doneLbl", Rect(0, 0, 100, 30));
  face->setText("完成(1/2)");
  faced->addSubview(face);
  root.addSubview(faced);
  // Enabled interaction plus a tap recognizer makes this image view count as a control, so its
  // missing reference and label are both marked.
  auto slot = std::make_shared<ImageView>(Rect(10, 90, 60, 60));
  slot->setUserInteractionEnabled(true);
  slot->addGestureRecognizer(std::make_shared<TapGestureRecognizer>());
  root.addSubview(slot);
  // Without an action the badge is not a control, so it prints plainly with no marks.
  auto badge = std::make_shared<Button>(ButtonType::Custom);
  badge->setFrame(Rect(10, 160, 60, 20));
  badge->setTitle("实名");  // a badge without an action is no control
  root.addSubview(badge);
  auto hub = makeView<Button>("messageBtn", Rect(10, 190, 80, 40));
  hub->setTitle("消息");
  hub->addTarget(act, kControlEventTouchUpInside);
  // The mark is indented beneath its button; an unnamed image shows as its size, and the
  // accessibility value is printed as value=.
  auto mark = makeView<ImageView>("badgeView", Rect(60, 0, 10, 10));
  mark->setImage(Image::filled({10, 10}, Color::red(), 2));
  mark->setAccessibilityValue("3");
  hub->addSubview(mark);
  root.addSubview(hub);
  const std::string screen = driver.screenText();
  EXPECT_NE(screen.find("Button #codeBtn (no label)\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Button #doneBtn \"完成(1/2)\"\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ImageView (no reference) (no label)\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Button \"实名\"\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Button #messageBtn \"消息\"\n  ImageView #badgeView <10x10> value=\"3\"\n"), std::string::npos)
      << screen;
  EXPECT_EQ(driver.findText("完成(1/2)"), faced.get());
  EXPECT_TRUE(driver.tap("doneBtn")) << driver.lastError();
}

TEST(TextMetricsAndSizing, LabelsSizeByTheDocumentedMetrics) {
  testing_support::TestContext app;
  Label label;
  label.setFont(Font::system(10));
  label.setText("ab中文");
  label.sizeToFit();
  // Two ASCII characters at half the size, two others at the full size; a line is 1.2 times the size.
  EXPECT_EQ(label.frame().size, (Size{2 * 5 + 2 * 10, 12}));
  label.setNumberOfLines(0);
  // At a width of 20, ab plus the first CJK character fill one line and the second character
  // wraps, giving two lines of 12, so 24 high.
  label.setFrame(Rect(0, 0, 20, 0));
  label.sizeToFit();
  EXPECT_EQ(label.frame().size, (Size{20, 24}));
  EXPECT_EQ(textWidth("保存", Font::system(15)), 30);
}

TEST(ScreenAndDevice, AreSetPerTest) {
  testing_support::TestContext app;
  // A fresh TestContext starts at 375×667 with scale 2.
  EXPECT_EQ(Screen::current().bounds(), Rect(0, 0, 375, 667));
  EXPECT_EQ(Screen::current().scale(), 2);
  configureScreen({1024, 768}, 2, UserInterfaceIdiom::Pad);
  EXPECT_EQ(Device::current().userInterfaceIdiom(), UserInterfaceIdiom::Pad);
  EXPECT_EQ(Device::current().model(), "iPad");
  // A newly created Window takes the size of the configured screen.
  EXPECT_EQ(Window().frame(), Rect(0, 0, 1024, 768));
  // A scale of 0 means no scale is set, and scale() then reports 1.
  configureScreen({320, 480}, 0);
  EXPECT_FALSE(Screen::current().hasScale());
  EXPECT_EQ(Screen::current().scale(), 1);
}

// A view that draws a cross, as views that draw themselves do.
class Cross : public View {
 public:
  using View::View;
  // Records four ops: stroke colour, move, line to the bottom-right corner, and the stroke, which
  // carries the colour.
  void drawRect(GraphicsContext& c, const Rect& r) override {
    c.setStrokeColor(color);
    c.moveTo({0, 0});
    c.addLineTo({r.width(), r.height()});
    c.strokePath();
  }
  // The colour is read only while drawing, so changing it has no effect until setNeedsDisplay.
  Color color = Color::red();
};

TEST(Drawing, IsRecordedAndRedoneOnlyWhenAsked) {
  testing_support::TestContext app;
  auto cross = std::make_shared<Cross>(Rect(0, 0, 10, 10));
  const DisplayList& list = cross->displayList();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2].kind, DrawOp::Kind::AddLineTo);
  EXPECT_EQ(list[2].point, (Point{10, 10}));
  EXPECT_EQ(list[3].color, Color::red());
  // A second displayList call reuses the recording, so drawRect has run only once.
  cross->displayList();
  EXPECT_EQ(cross->drawCount(), 1);
  cross->color = Color::black();
  cross->setNeedsDisplay();
  EXPECT_EQ(cross->displayList()[3].color, Color::black());
  EXPECT_EQ(cross->drawCount(), 2);
}

}  // namespace
