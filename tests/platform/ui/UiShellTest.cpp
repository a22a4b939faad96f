/*
 * Tests the text command shell that drives the UI through the fixture's driver, using a login page
 * whose button counts taps. The fixture builds one CommandShell on the driver and shows a fresh
 * page before each test. runScript feeds a script through a string stream and returns the run's
 * exit code along with everything it printed: the first screen, then each echoed command followed
 * by its notes, toasts and the screen. The tests cover word splitting, how a script stops, waits
 * on the app clock, masking and escaping in the echo, commands the app registers, and delivery of
 * push, open, swipe and memory-warning events.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/foundation/Application.h"
#include "platform/standins/sms/SmsInbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/MemoryWarning.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Window.h"

using namespace std::chrono_literals;
using namespace plat;

namespace {

// The page title and the button title are both 登录, and a script's "tap 登录" reaches the button:
// taps becomes 1.
class ShellPage : public ViewController {
 public:
  int taps = 0;
  void viewDidLoad() override {
    setTitle("登录");
    auto b = makeView<Button>("loginBtn", Rect(10, 300, 100, 40));
    b->setTitle("登录");
    // Tests compare taps to tell whether a command that comes after a quit, an error or a failed
    // start ever ran.
    b->addTarget([this](Control&) { ++taps; }, kControlEventTouchUpInside);
    view()->addSubview(b);
    view()->addSubview(makeView<TextField>("userNameTxt", Rect(10, 100, 200, 30)));
  }
};

// Records each delegate call as a line in log; handleOpenURL answers true and openURL answers
// false.
class ShellDelegate : public ApplicationDelegate {
 public:
  std::vector<std::string> log;
  bool handleOpenURL(UiApplication&, const std::string& url) override {
    log.push_back("handle " + url);
    return true;
  }
  // An open command that names a source reaches openURL (logged "open ... from ..."), while one
  // without a source reaches handleOpenURL, as the push-and-open test's log shows.
  bool hasOpenURL() const override { return true; }
  bool openURL(UiApplication&, const std::string& url, const std::string& source, const nlohmann::json&) override {
    log.push_back("open " + url + " from " + source);
    return false;
  }
  using ApplicationDelegate::didReceiveRemoteNotification;
  // Logs the payload re-dumped in compact form, so the blanks of the command line do not show in
  // the log.
  void didReceiveRemoteNotification(UiApplication&, const nlohmann::json& payload) override {
    log.push_back("push " + payload.dump());
  }
};

class ShellTest : public ui_test::UiTest {
 protected:
  std::shared_ptr<ShellPage> page = std::make_shared<ShellPage>();
  // The base class's members, driver among them, are built before this member, so the shell always
  // gets a constructed driver.
  CommandShell shell{driver};
  void SetUp() override { show(page); }
  int runScript(const std::string& script, std::string& output) {
    std::istringstream in(script);
    std::ostringstream out;
    // Judging by the tests, the result is 0 when the input ends or quit is read, and 1 at the
    // first command that fails.
    int code = shell.run(in, out, true);
    output = out.str();
    return code;
  }
};

TEST_F(ShellTest, SplitsWordsAndKeepsQuotedBlanks) {
  // Runs of blanks separate words, double quotes keep blanks inside a word, \" gives a literal
  // quote, and "" gives an empty word.
  EXPECT_EQ(CommandShell::split(R"(type  userNameTxt "a b\"c" d)"),
            (std::vector<std::string>{"type", "userNameTxt", "a b\"c", "d"}));
  EXPECT_EQ(CommandShell::split(R"(type f "")"), (std::vector<std::string>{"type", "f", ""}));
}

// Unquoted words are typed joined by one blank, so blanks alone make no text: quoted, they are typed as they stand.
TEST_F(ShellTest, AQuotedTextKeepsItsBlanks) {
  auto field = driver.findAs<TextField>("userNameTxt");
  // Only blanks follow the field, so no text word is left and the usage line is returned instead.
  const auto refused = shell.execute("type userNameTxt    ");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, R"(usage: type FIELD TEXT (quote a text of blanks: type FIELD "  "))");
  EXPECT_TRUE(shell.execute(R"(type userNameTxt "   ")").ok);
  EXPECT_EQ(field->text(), "   ");
  // The unquoted a and the quoted "b  c" are joined by one blank; typing appends, so "   " becomes
  // "   a b  c".
  EXPECT_TRUE(shell.execute(R"(type userNameTxt a  "b  c")").ok);
  EXPECT_EQ(field->text(), "   a b  c");
}

TEST_F(ShellTest, AScriptPrintsTheScreenAfterEachCommandAndQuits) {
  std::string out;
  // quit ends reading, so the tap loginBtn after it never runs, and the # line is skipped without
  // an echo.
  EXPECT_EQ(runScript("type userNameTxt 138\ntap 登录\n# a comment\nquit\ntap loginBtn\n", out), 0);
  EXPECT_EQ(page->taps, 1);
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "138");
  // rfind with position 0 checks that the output starts with the first screen, printed before any
  // command.
  EXPECT_EQ(out.rfind("screen: ShellPage \"登录\"\n", 0), 0u) << out;
  EXPECT_NE(out.find("> type userNameTxt 138\nscreen: ShellPage"), std::string::npos) << out;
  EXPECT_NE(out.find("TextField #userNameTxt \"138\" (editing)"), std::string::npos) << out;
  EXPECT_NE(out.find("> quit\n"), std::string::npos);
  EXPECT_EQ(out.find("> tap loginBtn"), std::string::npos);
}

// The work after the first screen runs once, after the screen is printed and before the first command; when it fails
// the run ends there with code 1 and no command runs.
TEST_F(ShellTest, TheWorkAfterTheFirstScreenRunsBeforeAnyCommandAndCanEndTheRun) {
  // Each pass builds a new shell on the same driver and page, so taps carries over between passes
  // and is compared with the count read before the run.
  for (bool works : {true, false}) {
    CommandShell fresh{driver};
    std::string seenBefore;
    std::ostringstream out;
    fresh.setAfterFirstScreen([&] {
      seenBefore = out.str();
      return works;
    });
    std::istringstream in("tap loginBtn\nquit\n");
    const int taps = page->taps;
    EXPECT_EQ(fresh.run(in, out, true), works ? 0 : 1) << works;
    EXPECT_EQ(seenBefore.rfind("screen: ShellPage \"登录\"\n", 0), 0u) << seenBefore;
    EXPECT_EQ(seenBefore.find("> tap"), std::string::npos) << seenBefore;
    EXPECT_EQ(page->taps, taps + (works ? 1 : 0)) << works;
    EXPECT_EQ(out.str().find("> tap loginBtn") != std::string::npos, works) << out.str();
  }
}

TEST_F(ShellTest, AScriptStopsWithAnErrorAtTheFirstCommandThatCannotBeDone) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Each script must end with code 1 and output ending in its error; the first case also shows
  // that the tap after the error never runs, and taps stays 0.
  const Case cases[] = {
      {"tap nothingHere\ntap loginBtn\n", "error: no view \"nothingHere\" on screen\n"},
      {"frobnicate\n", "error: unknown command \"frobnicate\" (try help)\n"},
      {"wait soon\n", "error: usage: wait SECONDS\n"},
      {"wait 99999999999\n", "error: wait: 99999999999 seconds is more than the 3600 a wait may take\n"},
      {"backspace userNameTxt 0\n", "error: usage: backspace FIELD [N] (N from 1 to 9999)\n"},
      {"select 99999999999\n", "error: usage: select [LIST] [SECTION] ROW (numbers a list can have)\n"},
      {"select 1 -99999999999\n", "error: usage: select [LIST] [SECTION] ROW (numbers a list can have)\n"},
      {"push\n",
       "error: usage: push JSON, one object: push {\"aps\": {\"alert\": \"TEXT\", \"badge\": 1}, "
       "\"toId\": \"USER-ID\"}\n"},
      {"alert OK\n", "error: no alert is shown\n"},
      {"back\n", "error: ShellPage has no back item\n"},
      {"pull down\n", "error: no list on screen can be pulled\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(runScript(c.script, out), 1) << c.script;
    // The size check comes first so that compare is never given a start position past the end of
    // the output.
    EXPECT_TRUE(out.size() >= std::string(c.error).size() &&
                out.compare(out.size() - std::string(c.error).size(), std::string::npos, c.error) == 0)
        << out;
  }
  EXPECT_EQ(page->taps, 0);
}

TEST_F(ShellTest, WaitMovesTheClock) {
  bool fired = false;
  // The timer is due after 1500 ms: wait 1 moves the app clock 1 s, short of it, and wait 0.5
  // brings the total to 1.5 s, which fires it.
  app.app().mainLoop().postAfter(1500ms, [&] { fired = true; });
  EXPECT_TRUE(shell.execute("wait 1").ok);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(shell.execute("wait 0.5").ok);
  EXPECT_TRUE(fired);
}

// A signal that ends the run while a wait goes on ends the wait at once, and the run there, as at the end of its
// input: no screen after it, no command after it.
TEST_F(ShellTest, ARunEndedDuringAWaitEndsAtOnce) {
  bool ended = false;
  // The posted callback sets ended after 2 s of app clock; the 600-second wait stops well before 3
  // s, its echo is the last line and the run returns 0.
  shell.setEnded([&] { return ended; });
  app.app().mainLoop().postAfter(2s, [&] { ended = true; });
  const TimePoint start = app.app().clock().now();
  std::string out;
  EXPECT_EQ(runScript("wait 600\ntap loginBtn\n", out), 0);
  EXPECT_LT(app.app().clock().now() - start, Duration(3s));
  EXPECT_TRUE(out.ends_with("> wait 600\n")) << out;
  EXPECT_EQ(page->taps, 0);
}

// A toast a command showed and the page's further work outlasted (a reload after an answer, on a busy machine) is
// still read in that command's output, marked gone; one still shown reads on the screen alone, and does not read
// again as gone when it goes during a later command.
TEST_F(ShellTest, AToastThatCameAndWentDuringACommandIsPrintedMarkedGone) {
  // Builds a text-only HUD on the page, shows it with animation and schedules it to hide after
  // shownFor; once hidden it removes itself from the view.
  auto toast = [this](const std::string& text, Duration shownFor) {
    auto hud = std::make_shared<ProgressHud>(*page->view());
    hud->setMode(HudMode::Text);
    hud->setLabelText(text);
    hud->setRemoveFromSuperViewOnHide(true);
    page->view()->addSubview(hud);
    hud->show(true);
    hud->hide(true, shownFor);
  };
  // The toast lasts 2 s but the command moves the clock 5 s, so it comes and goes within the
  // command and prints as "(gone)" before the screen.
  shell.addCommand("answer", "answer", "a toast, then a reload that takes longer", [&](const auto&) {
    toast("已接受报名", 2s);
    driver.advance(5s);
    return CommandShell::Result{};
  });
  // This toast is still up when the command ends, so it reads only on the screen; it goes during
  // wait 3, and no toast line follows that echo.
  shell.addCommand("brief", "brief", "a toast that outlives the command", [&](const auto&) {
    toast("保存成功", 2s);
    return CommandShell::Result{};
  });
  std::string out;
  EXPECT_EQ(runScript("answer\nbrief\nwait 3\n", out), 0);
  EXPECT_NE(out.find("> answer\ntoast: \"已接受报名\" (gone)\nscreen: ShellPage"), std::string::npos) << out;
  const size_t brief = out.find("> brief\n"), wait = out.find("> wait 3\n");
  ASSERT_NE(wait, std::string::npos) << out;
  // The span from the brief echo to the wait echo is exactly the output of the brief command.
  const std::string shownBrief = out.substr(brief, wait - brief);
  EXPECT_NE(shownBrief.find("\ntoast: \"保存成功\"\n"), std::string::npos) << shownBrief;
  EXPECT_EQ(shownBrief.find("(gone)"), std::string::npos) << shownBrief;
  EXPECT_EQ(out.find("toast:", wait), std::string::npos) << out;
}

TEST_F(ShellTest, PushAndOpenReachTheApplicationDelegate) {
  auto delegate = std::make_shared<ShellDelegate>();
  UiApplication::shared().setDelegate(delegate);
  EXPECT_TRUE(shell.execute(R"(push {"aps":{"badge":1},"toId":"u1"})").ok);
  EXPECT_TRUE(shell.execute("open zavuzededuduro://safepay/?x=1 com.alipay.iphoneclient").ok);
  // When handleOpenURL accepts the address, the command reports "the app took the address".
  EXPECT_EQ(shell.execute("open wx123://pay").message, "the app took the address");
  // JSON that does not parse fails before it reaches the delegate, which is why the log holds only
  // three entries.
  EXPECT_FALSE(shell.execute("push not-json").ok);
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"push {\"aps\":{\"badge\":1},\"toId\":\"u1\"}",
                                                     "open zavuzededuduro://safepay/?x=1 from com.alipay.iphoneclient",
                                                     "handle wx123://pay"}));
}

TEST_F(ShellTest, TheAppCanRegisterItsOwnCommands) {
  std::vector<std::string> pushed;
  // Registering under the built-in name push replaces it; the handler receives the rest of the
  // line as a[0], and help still lists the built-ins, each indented by two blanks.
  shell.addCommand("push", "push JSON", "deliver a notification", [&](const std::vector<std::string>& a) {
    pushed.push_back(a.empty() ? "" : a[0]);
    return CommandShell::Result{};
  });
  shell.execute("push {}");
  EXPECT_EQ(pushed, (std::vector<std::string>{"{}"}));
  EXPECT_NE(shell.help().find("  push JSON"), std::string::npos);
  EXPECT_NE(shell.help().find("  wait SECONDS"), std::string::npos);
}

TEST_F(ShellTest, PushTakesTheRestOfTheLineAndSaysWhatTheAppDid) {
  auto delegate = std::make_shared<ShellDelegate>();
  UiApplication::shared().setDelegate(delegate);
  // push takes the rest of the line, blanks included, as one JSON object; the badge in the reply
  // is 0, not the payload's 1.
  auto r = shell.execute(R"(push {"aps": {"alert": "see you at 8", "badge": 1}, "toId": "u1"})");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.message, "the app received the notification; icon badge 0");
  EXPECT_EQ(delegate->log,
            (std::vector<std::string>{R"(push {"aps":{"alert":"see you at 8","badge":1},"toId":"u1"})"}));
  EXPECT_NE(shell.help().find(R"(push {"aps": {"alert": "hi", "badge": 1}, "toId": "USER-ID"})"), std::string::npos);
}

TEST_F(ShellTest, TheEchoMasksSecretArgumentsAndCutsLongOnes) {
  shell.addCommand(
      "login", "login MOBILE PASSWORD", "log in",
      [](const std::vector<std::string>&) { return CommandShell::Result{}; },
      CommandShell::Form{CommandShell::Arguments::Words, {1}});
  std::string out;
  const std::string longText(300, 'x');
  // The 300-character text is echoed cut to 200 characters plus "…", and a tap's error message
  // cuts a long name the same way.
  EXPECT_EQ(runScript("login 13800138001 demo1234\ntype userNameTxt " + longText + "\n", out), 0);
  EXPECT_NE(out.find("> login 13800138001 ********\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("demo1234"), std::string::npos) << out;
  EXPECT_NE(out.find("> type userNameTxt " + std::string(200, 'x') + "…\n"), std::string::npos) << out;
  EXPECT_EQ(shell.execute("tap " + std::string(300, 'y')).message,
            "no view \"" + std::string(200, 'y') + "…\" on screen");
}

TEST_F(ShellTest, TheEchoMasksWhatIsTypedIntoASecureFieldEvenAHiddenOneThatHoldsTheKeyboard) {
  // A code entry: four boxes on screen, the secure field that takes the typing hidden behind them.
  auto code = makeView<TextField>("codeTxt", Rect(10, 200, 1, 1));
  // Secure, hidden and only 1 by 1 point, yet it holds the keyboard; typing into it is masked in
  // the echo all the same.
  code->setSecureTextEntry(true);
  code->setHidden(true);
  page->view()->addSubview(code);
  auto card = makeView<TextField>("cardTxt", Rect(10, 150, 200, 30));
  // A field marked sensitive is masked in the echo even though it is not secure; the plain user
  // name field is echoed as typed.
  card->setSensitive(true);
  page->view()->addSubview(card);
  ASSERT_TRUE(code->becomeFirstResponder());
  std::string out;
  EXPECT_EQ(runScript("type codeTxt 2580\ntype cardTxt 6222020200112233\ntype userNameTxt 1357\n", out), 0) << out;
  EXPECT_EQ(code->text(), "2580");
  EXPECT_NE(out.find("> type codeTxt ********\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> type cardTxt ********\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> type userNameTxt 1357\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("2580"), std::string::npos) << out;
}

TEST_F(ShellTest, ClearAndBackspaceEditAsTheKeyboardDoes) {
  ASSERT_TRUE(shell.execute("type userNameTxt 13800").ok);
  // backspace N removes N characters from the end: "13800" minus 2 leaves "138"; without N it
  // removes one.
  EXPECT_TRUE(shell.execute("backspace userNameTxt 2").ok);
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "138");
  EXPECT_TRUE(shell.execute("backspace userNameTxt").ok);
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "13");
  EXPECT_TRUE(shell.execute("clear userNameTxt").ok);
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "");
}

TEST_F(ShellTest, NotesFromAnyThreadArePrintedAfterTheCommandThatRan) {
  shell.addCommand("call", "call", "a call that fails on a background thread", [&](const std::vector<std::string>&) {
    // The note comes from another thread, which is joined before the command returns; it prints
    // after the echo and before the screen.
    std::thread([&] { shell.note("the exchange with the server failed: connection refused"); }).join();
    return CommandShell::Result{};
  });
  std::string out;
  EXPECT_EQ(runScript("call\n", out), 0);
  EXPECT_NE(out.find("> call\nthe exchange with the server failed: connection refused\nscreen: ShellPage"),
            std::string::npos)
      << out;
}

// Another user's text (a name, a message) on the screen, in a note or in a command's answer reaches the terminal as
// text: every control written out, the screen's own lines kept, a line break inside a text written out too.
TEST_F(ShellTest, ControlsInTextsReachTheTerminalWrittenOut) {
  auto name = makeView<Label>("nameLbl", Rect(10, 200, 300, 30));
  // The label holds escape sequences, BEL, a newline and the two-byte UTF-8 form of the C1 control
  // U+009B; each must be written out as text on the screen.
  name->setText("周毅\x1b]0;pwned\x07\n\x1b[2K第二行\xc2\x9b");
  page->view()->addSubview(name);
  shell.addCommand("tell", "tell", "says what the server sent", [&](const std::vector<std::string>&) {
    shell.note("the phone received an SMS: \x1b[8m验证码\n123456");
    return CommandShell::Result{true, false, true, "from \x1b[1A林晓\x7f"};
  });
  std::string out;
  EXPECT_EQ(runScript("tell\ntype userNameTxt a\x1b[2Jb\n", out), 0);
  // Every byte printed is either printable or a newline; DEL is written out as \x7f as well.
  for (unsigned char c : out) {
    EXPECT_TRUE(c >= 0x20 || c == '\n') << "control " << int(c) << " in\n" << out;
    EXPECT_NE(c, 0x7f) << out;
  }
  EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
  EXPECT_NE(out.find("Label #nameLbl \"周毅\\x1b]0;pwned\\x07\\n\\x1b[2K第二行\\u009b\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> tell\nthe phone received an SMS: \\x1b[8m验证码\\n123456\nfrom \\x1b[1A林晓\\x7f\nscreen:"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("> type userNameTxt a\\x1b[2Jb\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TextField #userNameTxt \"a\\x1b[2Jb\""), std::string::npos) << out;
  // Escaping applies only to what is printed; the field keeps the raw bytes that were typed.
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "a\x1b[2Jb") << "the text itself stays as it was typed";
}

// The code of the last SMS takes the place of what the field holds, as the keyboard's suggestion does: a wrong code
// typed first gives way to it.
TEST_F(ShellTest, TheSmsCodeReplacesWhatTheFieldHolds) {
  SmsInbox inbox;
  // Registers the smscode command against this inbox; it fails while the inbox holds no SMS.
  addSmsCommands(shell, driver, inbox);
  EXPECT_FALSE(shell.execute("smscode userNameTxt").ok) << "no SMS yet";
  inbox.receive("13900139001", "验证码 482913，五分钟内有效");
  ASSERT_TRUE(shell.execute("type userNameTxt 000000").ok);
  // The code taken from the last SMS replaces the wrong 000000 instead of being added to it;
  // running it again leaves the same six digits.
  EXPECT_TRUE(shell.execute("smscode userNameTxt").ok);
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "482913");
  EXPECT_TRUE(shell.execute("smscode userNameTxt").ok);
  EXPECT_EQ(driver.findAs<TextField>("userNameTxt")->text(), "482913");
}

}  // namespace

namespace {

// Puts a left-swipe recognizer on swipeArea that records kSwipeLeft each time it fires.
class PageWithSwipe : public ViewController {
 public:
  std::vector<uint32_t> swipes;
  void viewDidLoad() override {
    auto area = makeView<View>("swipeArea", Rect(0, 100, 375, 200));
    auto recognizer = std::make_shared<SwipeGestureRecognizer>();
    recognizer->setDirection(kSwipeLeft);
    recognizer->addTarget([this](GestureRecognizer&) { swipes.push_back(kSwipeLeft); });
    area->addGestureRecognizer(recognizer);
    view()->addSubview(area);
  }
};

}  // namespace

TEST_F(ShellTest, SwipeReachesTheViewsRecognizerOrTheScreensEdge) {
  auto swiped = std::make_shared<PageWithSwipe>();
  auto nav = std::make_shared<NavigationController>(page);
  // The window's root becomes a navigation stack with the shell's page at the bottom, so the
  // swiped page can be popped back to it.
  window->setRootViewController(nav);
  driver.runUntilIdle();
  nav->pushViewController(swiped, false);
  driver.runUntilIdle();
  // A view name and a direction reach that view's recognizer; an unknown direction or a missing
  // argument is refused.
  EXPECT_TRUE(shell.execute("swipe swipeArea left").ok);
  EXPECT_EQ(swiped->swipes, std::vector<uint32_t>{kSwipeLeft});
  EXPECT_FALSE(shell.execute("swipe swipeArea sideways").ok);
  EXPECT_FALSE(shell.execute("swipe").ok);
  // From the left edge: the navigation controller's swipe back.
  EXPECT_TRUE(shell.execute("swipe right").ok);
  // settle lets the pop animation finish, so the top controller is the page again.
  driver.settle();
  EXPECT_EQ(nav->topViewController(), page.get());
}

namespace {

// Counts the memory warnings it receives.
class Counting : public ViewController {
 public:
  int warnings = 0;
  void didReceiveMemoryWarning() override { ++warnings; }
};

}  // namespace

TEST_F(ShellTest, EveryPageOfTheWindowsHearsOfAMemoryWarning) {
  auto bottom = std::make_shared<Counting>(), top = std::make_shared<Counting>();
  auto presented = std::make_shared<Counting>(), elsewhere = std::make_shared<Counting>();
  auto nav = std::make_shared<NavigationController>(bottom);
  window->setRootViewController(nav);
  nav->pushViewController(top, false);
  top->presentViewController(presented, false);
  driver.runUntilIdle();
  // The stack's two pages and the presented page each get one warning; elsewhere, never attached
  // to the window, gets none.
  postMemoryWarning();
  EXPECT_EQ(bottom->warnings, 1);
  EXPECT_EQ(top->warnings, 1);
  EXPECT_EQ(presented->warnings, 1);
  EXPECT_EQ(elsewhere->warnings, 0);
}
