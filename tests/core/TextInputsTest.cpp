/*
 * Drives the shared text inputs (the search bar, the multi-line input and a plain field limited
 * through the length helper) by name through the driver, checking their length limits, composed
 * input, emoji removal, placeholder drawing and the search bar's look. InputsFixture puts the page
 * in a key window, hangs a SearchRecorder on the bar as its delegate and runs the driver until
 * idle, so each test starts on a laid-out page. The kept texts match limits counted in UTF-16
 * units that never split a character and, once one character is refused, take nothing typed after
 * it.
 */
#include <gtest/gtest.h>

#include "core/ITBaseViewController.h"
#include "core/ITSearchBar.h"
#include "core/ITTextView.h"
#include "core/UITextField+LimitLength.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// Counts the delegate calls: text changes heard by the search bar, and presses of its search
// button or magnifier.
struct SearchRecorder : ITSearchBarDeletage {
  int changes = 0, searches = 0;
  void searchBarTextChangeAction(ITSearchBar&) override { ++changes; }
  void searchButtonClicked(ITSearchBar&) override { ++searches; }
};

// The names given to makeView are the names the driver's type, compose, paste and tap calls look
// the inputs up by.
class InputsPage : public plat::ViewController {
 public:
  std::shared_ptr<ITSearchBar> searchBar = plat::makeView<ITSearchBar>("searchBar", plat::Rect(10, 80, 300, 48));
  std::shared_ptr<ITTextView> feedbackTxt = plat::makeView<ITTextView>("feedbackTxt", plat::Rect(10, 150, 300, 100));
  std::shared_ptr<plat::TextField> codeTxt = plat::makeView<plat::TextField>("codeTxt", plat::Rect(10, 300, 300, 30));
  void viewDidLoad() override {
    view()->addSubview(searchBar);
    view()->addSubview(feedbackTxt);
    view()->addSubview(codeTxt);
  }
};

// The fixture's shared_ptr keeps the recorder alive for the whole test; the bar itself holds it
// only through a WeakRef.
struct InputsFixture {
  TestApp app;
  plat::Driver driver;
  std::shared_ptr<InputsPage> page = std::make_shared<InputsPage>();
  std::shared_ptr<SearchRecorder> recorder = std::make_shared<SearchRecorder>();
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  InputsFixture() {
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    page->searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(recorder);
    driver.runUntilIdle();
  }
};

}  // namespace

// Fourteen digits typed into the bar leave eleven, yet the delegate hears all fourteen keystrokes.
// The multi-line input keeps 30 of 35 letters until maxLength(200) lifts its limit, after which
// ten more letters give 30 + 10 = 40.
TEST(TextInputs, DefaultLimitsAreElevenForSearchAndThirtyForTheMultiLineInput) {
  InputsFixture f;
  ASSERT_TRUE(f.driver.type("searchBar", "13800138000123"));
  EXPECT_EQ(f.page->searchBar->text(), "13800138000");
  EXPECT_EQ(f.recorder->changes, 14);  // with the English keyboard the delegate hears every change

  ASSERT_TRUE(f.driver.type("feedbackTxt", std::string(35, 'a')));
  EXPECT_EQ(f.page->feedbackTxt->text(), std::string(30, 'a'));
  f.page->feedbackTxt->maxLength(200);
  f.driver.type("feedbackTxt", std::string(10, 'b'));
  EXPECT_EQ(f.page->feedbackTxt->text().size(), 40u);
}

// While text is being composed on the zh-Hans keyboard, the limit waits and the delegate hears
// nothing: 21 Latin letters stand in an 11-unit bar. The commit replaces them with twelve Chinese
// characters, keeps eleven and fires one change. The multi-line input likewise holds 40 composed
// letters and cuts the committed 40 to 30.
TEST(TextInputs, ComposedTextWaitsUntilItIsCommitted) {
  InputsFixture f;
  plat::Keyboard::shared().setInputLanguage("zh-Hans");
  ASSERT_TRUE(f.driver.compose("searchBar", "zhongwenzhongwenzhong"));
  EXPECT_EQ(f.page->searchBar->text(), "zhongwenzhongwenzhong");
  EXPECT_EQ(f.recorder->changes, 0);
  ASSERT_TRUE(f.driver.commit("searchBar", "中文中文中文中文中文中文"));
  EXPECT_EQ(f.page->searchBar->text(), "中文中文中文中文中文中");
  EXPECT_EQ(f.recorder->changes, 1);

  ASSERT_TRUE(f.driver.compose("feedbackTxt", std::string(40, 'x')));
  EXPECT_EQ(f.page->feedbackTxt->text().size(), 40u);
  ASSERT_TRUE(f.driver.commit("feedbackTxt", std::string(40, 'y')));
  EXPECT_EQ(f.page->feedbackTxt->text(), std::string(30, 'y'));
}

// Each case gets a fresh fixture, so pasted texts never pile up in one input. Emoji, including
// those built with a variation selector, a flag pair or a skin-tone modifier, go whole. A
// combining accent and a CJK character outside the basic plane stay.
TEST(TextInputs, PastedTextLosesItsEmojiAndKeepsItsLetters) {
  struct Case {
    const char* pasted;
    const char* kept;
  };
  const Case cases[] = {{"ab😀cd", "abcd"},    {"a\u2764\uFE0Fb", "ab"},     {"🇨🇳x", "x"},    {"a\u263Ab", "ab"},
                        {"x👍🏽y", "xy"}, {"Jose\u0301", "Jose\u0301"}, {"王𠀀", "王𠀀"}};
  for (const auto& c : cases) {
    InputsFixture f;
    ASSERT_TRUE(f.driver.paste("searchBar", c.pasted));
    EXPECT_EQ(f.page->searchBar->text(), c.kept) << c.pasted;
    ASSERT_TRUE(f.driver.paste("feedbackTxt", c.pasted));
    EXPECT_EQ(f.page->feedbackTxt->text(), c.kept) << c.pasted;
  }
}

// Ten digits plus "e" with a combining accent make 12 units against a limit of 11. The bare "e"
// would fit, but it is dropped with its accent rather than parted from it.
TEST(TextInputs, TheLimitNeverCutsACharacterInTwo) {
  InputsFixture f;
  ASSERT_TRUE(f.driver.paste("searchBar", "1234567890e\u0301"));
  EXPECT_EQ(f.page->searchBar->text(), "1234567890");
}

// 王小明 take 3 units and each 𠀀 takes 2, so four of them reach 3 + 8 = 11 and the fifth is refused.
// In the 6-unit field, "Rene" plus its accent fill 5 units; the next accented e would need 2, and
// the "s" after it is refused too even though it would fit. In the 5-unit input the emoji is
// dropped, not counted.
TEST(TextInputs, AFieldThatRefusedACharacterTakesNoLaterOne) {
  InputsFixture f;
  ASSERT_TRUE(f.driver.type("searchBar", "王小明𠀀𠀀𠀀𠀀𠀀𠀀abc"));
  EXPECT_EQ(f.page->searchBar->text(), "王小明𠀀𠀀𠀀𠀀");
  UITextFieldLimitLength::limitTextLength(*f.page->codeTxt, 6);
  ASSERT_TRUE(f.driver.type("codeTxt", "Rene\u0301e\u0301s"));
  EXPECT_EQ(f.page->codeTxt->text(), "Rene\u0301");
  f.page->feedbackTxt->maxLength(5);
  ASSERT_TRUE(f.driver.type("feedbackTxt", "abcd😀e𠀀f"));
  EXPECT_EQ(f.page->feedbackTxt->text(), "abcde");
}

// setSearchBackground stores the image in searchborderImage and leaves the background on screen
// unchanged. A tap on the magnifier counts as one press of the search button.
TEST(TextInputs, SearchFieldLookAndMagnifier) {
  InputsFixture f;
  auto& bar = *f.page->searchBar;
  EXPECT_EQ(bar.placeholder(), "姓名 / 手机号 / 关键字");
  EXPECT_EQ(bar.font(), plat::Font::system(15));
  EXPECT_EQ(bar.keyboardType(), plat::KeyboardType::Twitter);
  EXPECT_EQ(bar.returnKeyType(), plat::ReturnKeyType::Search);
  EXPECT_TRUE(bar.enablesReturnKeyAutomatically());
  auto shown = bar.background();
  bar.setSearchBackground(plat::Image::filled({2, 2}, plat::Color::red()));
  EXPECT_EQ(bar.background(), shown);
  EXPECT_NE(bar.searchborderImage, shown);

  ASSERT_TRUE(f.driver.tap("searchImage"));
  EXPECT_EQ(f.recorder->searches, 1);
}

// The lambda looks through the display list for the placeholder's text operation and checks its
// position and grey colour where it finds it. The placeholder shows while the text is empty, goes
// when text is set and comes back once the text is cleared.
TEST(TextInputs, MultiLineInputDrawsItsPlaceholderOnlyWhenEmpty) {
  InputsFixture f;
  auto& input = *f.page->feedbackTxt;
  input.setPlaceholder("说点什么吧");
  auto drawsPlaceholder = [&] {
    for (const auto& op : input.displayList()) {
      if (op.kind == plat::DrawOp::Kind::DrawText && op.text == "说点什么吧") {
        EXPECT_EQ(op.rect.x(), 5);
        EXPECT_EQ(op.rect.y(), 7);
        EXPECT_EQ(op.color, plat::Color::rgb(199, 199, 199));
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(drawsPlaceholder());
  input.setText("有内容");
  EXPECT_FALSE(drawsPlaceholder());
  input.setText("");
  EXPECT_TRUE(drawsPlaceholder());
}

// A second limitTextLength replaces the first: "1234" takes two of "5678" under the new limit of
// 6. A pasted emoji adds nothing to a full field.
TEST(TextInputs, APlainFieldTakesTheLatestLimitItWasGiven) {
  InputsFixture f;
  UITextFieldLimitLength::limitTextLength(*f.page->codeTxt, 4);
  ASSERT_TRUE(f.driver.type("codeTxt", "123456"));
  EXPECT_EQ(f.page->codeTxt->text(), "1234");
  UITextFieldLimitLength::limitTextLength(*f.page->codeTxt, 6);
  f.driver.type("codeTxt", "5678");
  EXPECT_EQ(f.page->codeTxt->text(), "123456");
  f.driver.paste("codeTxt", "😀");
  EXPECT_EQ(f.page->codeTxt->text(), "123456");

  // The rule for another sender changes nothing.
  f.page->codeTxt->setText("1234567890");
  // Applying the rule with another view as the sender leaves the field's ten characters as they
  // are; with the field itself as the sender they are cut to its limit of 6.
  UITextFieldLimitLength::textFieldTextLengthLimit(*f.page->codeTxt, *f.page->searchBar);
  EXPECT_EQ(f.page->codeTxt->text(), "1234567890");
  UITextFieldLimitLength::textFieldTextLengthLimit(*f.page->codeTxt, *f.page->codeTxt);
  EXPECT_EQ(f.page->codeTxt->text(), "123456");
}
