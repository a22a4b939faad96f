/*
 * Tests text fields and a text view through the driver, with FormPage acting as delegate of all
 * three and logging each hook it receives in order. maxUnits makes shouldChangeCharacters refuse
 * any edit that would take a field past that many UTF-16 units, and returnAllowed sets
 * shouldReturn's answer. The tests check length limits, the order of the begin and end hooks when
 * focus moves, events and notifications that only user edits raise, the keyboard notifications'
 * payloads, composed text, secure masking and return handling.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UiFixture.h"

using namespace std::chrono_literals;
using namespace plat;
using Log = std::vector<std::string>;

namespace {

// A page with two fields and a text view that records the delegate hooks.
class FormPage : public ViewController, public TextFieldDelegate, public TextViewDelegate {
 public:
  Log log;
  // The limit is counted in UTF-16 units, so an emoji counts as two.
  size_t maxUnits = 0;  // 0: no limit
  bool returnAllowed = true;

  void viewDidLoad() override {
    for (const char* id : {"userNameTxt", "passwordTxt"}) {
      // id[0] places userNameTxt at y 100 and passwordTxt at y 150.
      auto f = makeView<TextField>(id, Rect(10, id[0] == 'u' ? 100 : 150, 300, 30));
      // shared_from_this requires the page to be held by a shared_ptr already, as the fixture's
      // page member is.
      f->setDelegate(std::dynamic_pointer_cast<TextFieldDelegate>(shared_from_this()));
      view()->addSubview(f);
    }
    auto note = makeView<TextView>("noteTxt", Rect(10, 200, 300, 100));
    note->setDelegate(std::dynamic_pointer_cast<TextViewDelegate>(shared_from_this()));
    view()->addSubview(note);
  }
  // The text view's overloads of the same names stay visible beside the field's.
  using TextViewDelegate::didBeginEditing;
  using TextViewDelegate::didEndEditing;
  using TextViewDelegate::shouldBeginEditing;
  using TextViewDelegate::shouldEndEditing;
  bool shouldBeginEditing(TextField& f) override { return note("shouldBegin", f); }
  void didBeginEditing(TextField& f) override { note("didBegin", f); }
  bool shouldEndEditing(TextField& f) override { return note("shouldEnd", f); }
  void didEndEditing(TextField& f) override { note("didEnd", f); }
  bool shouldReturn(TextField& f) override {
    note("shouldReturn", f);
    return returnAllowed;
  }
  bool shouldChangeCharacters(TextField& f, TextRange range, const std::string& s) override {
    log.push_back("shouldChange " + f.identifier() + " " + std::to_string(range.location) + "," +
                  std::to_string(range.length) + " " + s);
    if (maxUnits == 0) return true;
    // New length = current length - replaced units + inserted units; with 11 digits in place, a
    // twelfth gives 11 - 0 + 1 = 12 > 11 and is refused.
    return utf16Length(f.text()) - range.length + utf16Length(s) <= maxUnits;
  }
  bool shouldChangeText(TextView&, TextRange, const std::string& s) override {
    // A newline is logged as \n so that each log entry stays on one line.
    log.push_back("shouldChangeText " + (s == "\n" ? std::string("\\n") : s));
    return true;
  }
  void didChange(TextView&) override { log.push_back("didChange"); }

 private:
  // Logs the hook and the field, and returns true so that every should-hook allows the change.
  bool note(const char* what, TextField& f) {
    log.push_back(std::string(what) + " " + f.identifier());
    return true;
  }
};

class TextInputTest : public ui_test::UiTest {
 protected:
  std::shared_ptr<FormPage> page = std::make_shared<FormPage>();
  void SetUp() override { show(page); }
  TextField& field(const std::string& id) { return *driver.findAs<TextField>(id); }
};

TEST_F(TextInputTest, TypingGoesThroughShouldChangeCharactersSoLimitsApply) {
  page->maxUnits = 11;
  // Twelve digits are typed but only the first 11 are kept, since the limit refuses the twelfth.
  ASSERT_TRUE(driver.type("userNameTxt", "138001380001"));
  EXPECT_EQ(field("userNameTxt").text(), "13800138000");
  page->log.clear();
  ASSERT_TRUE(driver.type("passwordTxt", "a😀"));
  // The emoji is one character of two UTF-16 units.
  EXPECT_EQ(page->log,
            (Log{"shouldBegin passwordTxt", "shouldEnd userNameTxt", "didEnd userNameTxt", "didBegin passwordTxt",
                 "shouldChange passwordTxt 0,0 a", "shouldChange passwordTxt 1,0 😀"}));
  ASSERT_TRUE(driver.deleteBackward("passwordTxt"));
  // Deleting backward replaces the emoji's whole two-unit range at 1 with an empty string.
  EXPECT_EQ(page->log.back(), "shouldChange passwordTxt 1,2 ");
  EXPECT_EQ(field("passwordTxt").text(), "a");
}

TEST_F(TextInputTest, EditingChangedAndTheNotificationFollowOnlyUserEdits) {
  Log events;
  field("userNameTxt").addTarget([&](Control&) { events.push_back("editingChanged"); }, kControlEventEditingChanged);
  app.app().notificationCenter().addObserver(
      this, kTextFieldTextDidChangeNotification, [&](const Notification&) { events.push_back("didChange"); },
      static_cast<const void*>(static_cast<View*>(&field("userNameTxt"))));
  field("userNameTxt").setText("set in code");
  EXPECT_TRUE(events.empty());
  driver.paste("userNameTxt", "x");
  EXPECT_EQ(events, (Log{"editingChanged", "didChange"}));
  EXPECT_EQ(field("userNameTxt").text(), "set in codex");
  // The observer's lambda captures the local events by reference, so it is removed before that
  // local goes out of scope.
  app.app().notificationCenter().removeObserver(this);
}

TEST_F(TextInputTest, KeyboardNotificationsCarryDurationAndFrame) {
  std::vector<nlohmann::json> shown, hidden;
  auto& center = app.app().notificationCenter();
  center.addObserver(this, kKeyboardWillShowNotification, [&](const Notification& n) { shown.push_back(n.info()); });
  center.addObserver(this, kKeyboardWillHideNotification, [&](const Notification& n) { hidden.push_back(n.info()); });
  driver.tap("userNameTxt");
  driver.tap("passwordTxt");
  ASSERT_EQ(shown.size(), 2u);  // announced again for the second field, never hidden between
  EXPECT_TRUE(hidden.empty());
  EXPECT_DOUBLE_EQ(shown[0][kKeyboardAnimationDurationKey].get<double>(), 0.25);
  // The keyboard is 216 high across the 375-wide screen: it ends at y 667 - 216 = 451 and starts
  // just below the screen at 667.
  EXPECT_EQ(keyboardFrame(shown[0], kKeyboardFrameEndKey), Rect(0, 667 - 216, 375, 216));
  EXPECT_EQ(keyboardFrame(shown[0], kKeyboardFrameBeginKey), Rect(0, 667, 375, 216));
  driver.dismissKeyboard();
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(keyboardFrame(hidden[0], kKeyboardFrameEndKey), Rect(0, 667, 375, 216));
  center.removeObserver(this);
}

TEST_F(TextInputTest, ComposedTextIsMarkedUntilCommitted) {
  // Composing leaves "ni" as marked text, shown as composing; committing replaces it with 你 rather
  // than adding to it.
  Keyboard::shared().setInputLanguage("zh-Hans");
  ASSERT_TRUE(driver.compose("userNameTxt", "ni"));
  EXPECT_TRUE(field("userNameTxt").hasMarkedText());
  EXPECT_NE(driver.screenText().find("TextField #userNameTxt \"ni\" (editing, composing)"), std::string::npos);
  ASSERT_TRUE(driver.commit("userNameTxt", "你"));
  EXPECT_FALSE(field("userNameTxt").hasMarkedText());
  EXPECT_EQ(field("userNameTxt").text(), "你");
  EXPECT_EQ(Keyboard::shared().activeInputModes(), (std::vector<std::string>{"zh-Hans"}));
}

TEST_F(TextInputTest, SecureTextIsMaskedOnTheScreen) {
  field("passwordTxt").setSecureTextEntry(true);
  driver.type("passwordTxt", "secret");
  // One bullet is shown for each character, six for "secret", and the text itself never appears on
  // the screen.
  EXPECT_NE(driver.screenText().find("TextField #passwordTxt \"••••••\" (secure, editing)"), std::string::npos)
      << driver.screenText();
  EXPECT_EQ(driver.screenText().find("secret"), std::string::npos);
}

TEST_F(TextInputTest, ReturnAsksTheDelegateAndEndsEditingOnlyForListeners) {
  driver.tap("userNameTxt");
  // With no target for did-end-on-exit, return leaves the field as first responder.
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_TRUE(field("userNameTxt").isFirstResponder());  // nobody listens to did-end-on-exit
  int exits = 0;
  field("userNameTxt").addTarget([&](Control&) { ++exits; }, kControlEventEditingDidEndOnExit);
  // While the delegate refuses return, no did-end-on-exit event fires; once it allows return, the
  // event fires and editing ends.
  page->returnAllowed = false;
  driver.pressReturn();
  EXPECT_EQ(exits, 0);
  page->returnAllowed = true;
  driver.pressReturn();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(field("userNameTxt").isFirstResponder());
  field("userNameTxt").setEnablesReturnKeyAutomatically(true);
  field("userNameTxt").setText("");
  // With the return key enabled automatically and the text empty, pressing return fails.
  EXPECT_FALSE(driver.pressReturn("userNameTxt"));
}

TEST_F(TextInputTest, TextViewReturnIsALineBreakEdit) {
  ASSERT_TRUE(driver.type("noteTxt", "ab"));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(driver.findAs<TextView>("noteTxt")->text(), "ab\n");
  // Each typed character passes through shouldChangeText and didChange on its own, and return is
  // one more edit that inserts "\n".
  EXPECT_EQ(page->log, (Log{"shouldChangeText a", "didChange", "shouldChangeText b", "didChange",
                            "shouldChangeText \\n", "didChange"}));
}

TEST_F(TextInputTest, ClearingIsAUserEdit) {
  driver.type("userNameTxt", "abc");
  int changes = 0;
  field("userNameTxt").addTarget([&](Control&) { ++changes; }, kControlEventEditingChanged);
  // Clearing is a single user edit, so exactly one editing-changed event fires.
  ASSERT_TRUE(driver.clear("userNameTxt"));
  EXPECT_EQ(field("userNameTxt").text(), "");
  EXPECT_EQ(changes, 1);
}

}  // namespace
