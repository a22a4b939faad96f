/*
 * Table-driven tests for ITStringUtil's static helpers: blank checks and trimming over the many
 * kinds of value S::Object accepts, format checks for phone, e-mail, password and identity
 * numbers, number parsing, display texts for counts, distances, bills and money, small text
 * helpers, and bank-card grouping. Each case pairs an input with its expected output, and the text
 * streamed after an expectation names the failing input. Text lookup needs an Application whose
 * resources hold a strings file, which StringUtilWithTexts builds in a temporary folder and
 * deletes afterwards. Card grouping is checked both as a pure function and through a live text
 * field driven by plat::Driver.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ITStringUtil.h"
#include "platform/foundation/Utf.h"
#include "support/TestApp.h"

using S = ITStringUtil;

TEST(StringUtil, OnlyNewlineReturnAndSpaceAreBlanks) {
  struct Case {
    S::Object value;
    bool empty;
    const char* cleaned;
  };
  const std::string spaced = " a b\n\rc ";
  const std::optional<std::string> none;
  const nlohmann::json null = nullptr, number = 7, text = "x y";
  // Only space, line feed and carriage return count as blanks: tab and U+3000 stay. Numbers, null
  // and non-string JSON count as empty; the JSON string 'x y' is text, and a pointer to a string
  // is read as that string.
  const Case cases[] = {
      {{}, true, ""},         {nullptr, true, ""},       {none, true, ""},    {42, true, ""},
      {3.5, true, ""},        {null, true, ""},          {number, true, ""},  {text, false, "xy"},
      {"", true, ""},         {" \n\r  \r\n", true, ""}, {"\t", false, "\t"}, {"\u3000", false, "\u3000"},
      {spaced, false, "abc"}, {&spaced, false, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S::stringIsEmpty(c.value), c.empty) << c.cleaned;
    EXPECT_EQ(S::stringCleanBlank(c.value), c.cleaned);
    EXPECT_EQ(S::stringToIsEmpty(c.value), c.cleaned);
    // stringToIsEmpty2 gives "0" where the input counts as empty, otherwise the cleaned text.
    EXPECT_EQ(S::stringToIsEmpty2(c.value), c.empty ? "0" : c.cleaned);
  }
}

TEST(StringUtil, ReplacestrKeepsBlanksOfANonEmptyText) {
  // Non-blank text comes back untouched, inner and outer blanks included; blank-only text or a
  // non-string gives empty.
  EXPECT_EQ(S::replacestr(" a b "), " a b ");
  EXPECT_EQ(S::replacestr(" \n"), "");
  EXPECT_EQ(S::replacestr(nullptr), "");
  EXPECT_EQ(S::replacestr(12), "");
}

TEST(StringUtil, StringToIsEmpty3TrimsSpacesAndTabsButKeepsLineBreaks) {
  struct Case {
    S::Object value;
    const char* expected;
  } const cases[] = {
      {nullptr, ""}, {"", ""},          {" \t ", ""},           {"  a  b\t", "a  b"},
      {"\n", "\n"},  {" \n x", "\n x"}, {"\u3000a\u00a0", "a"}, {5, ""},
  };
  // Unlike stringCleanBlank this trims only the ends, treats tab, U+3000 and U+00A0 as space to
  // trim, and keeps line breaks, so ' \n x' keeps '\n x'.
  for (const auto& c : cases) EXPECT_EQ(S::stringToIsEmpty3(c.value), c.expected);
}

TEST(StringUtil, MobileIsElevenDigitsBeginningWithOne) {
  struct Case {
    const char* text;
    bool ok;
  } const cases[] = {
      {"13800138000", true},   {"10000000000", true},
      {"19999999999", true},   {"138001380001", false},
      {"1380013800", false},   {"23800138000", false},
      {"1380013800a", false},  {" 3800138000", false},
      {" 13800138000", false}, {"", false},
      {"１3800138000", false},
  };
  // Exactly 11 ASCII digits beginning with 1; any other length, a space, a letter or a full-width
  // digit fails.
  for (const auto& c : cases) EXPECT_EQ(S::isMobile(c.text), c.ok) << c.text;
}

TEST(StringUtil, EmailNeedsADottedDomainWithAShortLastLabel) {
  struct Case {
    const char* text;
    bool ok;
  } const cases[] = {
      {"a@b.cn", true},      {"first.last-x_y%z+tag@mail.example.co.uk", true},
      {"a@b-c.info", true},  {"a@bcom", false},
      {"a@b.museum", false}, {"a@b.c", false},
      {"@b.cn", false},      {"a b@c.cn", false},
      {"a@b.cn ", false},    {"", false},
      {"张@b.cn", false},
  };
  // The local part may hold letters, digits and . _ % + -; the domain needs a dot, and a last
  // label of 2 letters (.cn) or 4 (.info) passes while 1 (.c) or 6 (.museum) fails. Spaces and
  // non-ASCII letters fail.
  for (const auto& c : cases) EXPECT_EQ(S::isEmail(c.text), c.ok) << c.text;
}

TEST(StringUtil, PasswordIsSixToFiftyAllowedCharacters) {
  struct Case {
    std::string text;
    bool ok;
  } const cases[] = {
      {"abcde", false},
      {"ab@c12", true},
      {"~~~~~~", true},
      {"A1!#$%^&*.~-@", true},
      {std::string(50, 'a'), true},
      {std::string(51, 'a'), false},
      {"abc def", false},
      {"abc_def", false},
      {"abc(def", false},
      {"密码123456", false},
      {"", false},
  };
  // Length 6 to 50 using letters, digits and the symbols shown; space, underscore, parentheses and
  // Chinese characters fail.
  for (const auto& c : cases) EXPECT_EQ(S::stringLength(c.text), c.ok) << c.text;
}

TEST(StringUtil, IdentityNumbersNeedTheirFormatDateAndCheckCharacter) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"11010519491231002X", true},
      {"11010519491231002x", true},
      {"440304200002290014", true},  // 29 February of a leap year
      {"320102198001011238", true},
      {"110105194912310021", false},  // wrong check character
      {"320102198001011239", false},
      {"11010120000230001X", false},  // 30 February
      {"110101199013010012", false},  // month 13
      {"110101180001010015", false},  // before 1900
      {"11010519491231002", false},   // 17 characters
      {"11010519491231002XX", false},
      {"1101051949123100X2", false},  // X only at the end
      {"11010519491231 02X", false},
      {"１１０１０５１９４９１２３１００２X", false},  // full-width digits
      {"110105491231002", false},                      // the old 15-digit form
      {"", false},
      {"not a number", false},
  };
  // 18 characters: 17 ASCII digits then a check character, 0 to 9 or X in either case, with a real
  // birth date from 1900 on in positions 7 to 14, such as 19491231.
  for (const auto& c : cases) EXPECT_EQ(S::validateIdentityCard(c.text), c.ok) << c.text;
}

TEST(StringUtil, PureNumbersAllowSurroundingWhiteSpaceOnly) {
  struct Case {
    const char* text;
    bool isInt, isFloat;
  } const cases[] = {
      {"12", true, true},      {" -12\n", true, true}, {"+7", true, true},    {"1.5", false, true},
      {".5", false, true},     {"5.", false, true},    {"1e3", false, true},  {"1e", false, false},
      {"1.5e-2", false, true}, {"12a", false, false},  {"", false, false},    {"  ", false, false},
      {"-", false, false},     {".", false, false},    {"1 2", false, false}, {"\u30001\u3000", true, true},
  };
  // isPureInt takes an optionally signed whole number; isPureFloat also takes a point at either
  // end and exponents, but not a bare '1e'. Both allow white space around, U+3000 included, and
  // nothing inside.
  for (const auto& c : cases) {
    EXPECT_EQ(S::isPureInt(c.text), c.isInt) << c.text;
    EXPECT_EQ(S::isPureFloat(c.text), c.isFloat) << c.text;
  }
}

TEST(StringUtil, KeywordSearchIgnoresCase) {
  // Containment ignoring case; an empty needle or an empty text gives false.
  EXPECT_TRUE(S::rangeOfStringWithneedString("Hello World", "wORLD"));
  EXPECT_TRUE(S::rangeOfStringWithneedString("找投资人", "投资"));
  EXPECT_FALSE(S::rangeOfStringWithneedString("Hello", "bye"));
  EXPECT_FALSE(S::rangeOfStringWithneedString("Hello", ""));
  EXPECT_FALSE(S::rangeOfStringWithneedString("", "a"));
}

TEST(StringUtil, CountTextSwitchesToTenThousandsAtTenThousand) {
  struct Case {
    int32_t n;
    const char* text;
  } const cases[] = {
      {0, "0"},
      {1, "1"},
      {9999, "9999"},
      {-5, "-5"},
      {-20000, "-20000"},
      {10000, "1万"},
      {15000, "1.5万"},
      {99999, "10万"},
      {1000000, "100万"},
      {1050000, "105万"},
      {INT32_MAX, "214748.4万"},
  };
  // From 10000 the count is divided by 10000 with one decimal, dropped when zero: 15000 gives 1.5,
  // 99999 gives 9.9999 rounded to 10, INT32_MAX gives 214748.3647 rounded to 214748.4. Negative
  // counts never switch.
  for (const auto& c : cases) EXPECT_EQ(S::setBtnTitle(c.n), c.text) << c.n;
}

TEST(StringUtil, DistanceTextInMetresAndKilometres) {
  struct Case {
    S::Object metres;
    const char* text;
  } const cases[] = {
      {"", "0米"},         {" \n", "0米"},        {nullptr, "0米"},  {0, "0米"},
      {"0", "0"},          {"0.7", "0"},          {"abc", "0"},      {"5", "5米"},
      {"999", "999米"},    {"-12", "-12米"},      {"1000", "1千米"}, {"1234.9", "1.2千米"},
      {"20000", "20千米"}, {" 1500m", "1.5千米"},
  };
  // Blank, null or numeric 0 gives '0米', but text reading as 0 or not a number gives a bare '0'.
  // Below 1000 the whole metres get 米; from 1000 the value in thousands with one decimal, 1234.9
  // giving 1.2, and ' 1500m' is read by its leading digits.
  for (const auto& c : cases) EXPECT_EQ(S::setBtndistance(c.metres), c.text);
}

TEST(StringUtil, WhoPaysTexts) {
  struct Case {
    S::Object code;
    const char* text;
  } const cases[] = {
      {"AA", "AA"},  {"MyTreat", "我请客"}, {"He(She)Treat", "TA请客"}, {"mytreat", ""}, {"", ""},
      {nullptr, ""}, {"Other", ""},
  };
  // Codes match exactly and case-sensitively; anything else, empty or null gives empty text.
  for (const auto& c : cases) EXPECT_EQ(S::patternstr(c.code), c.text);
}

TEST(StringUtil, BillTexts) {
  struct Case {
    const char *type, *status, *text;
  } const cases[] = {
      {"alipay", "", "支付宝充值"},
      {"WXPay", "failure", "微信充值"},
      {"SalonChargeback", "x", "竞拍冻结"},
      {"Audience", "", "听众红包"},
      {"Restitution", "", "系统返还"},
      {"Poundage", "", "手续费"},
      {"DeductionSystem", "", "竞拍冻结"},
      {"leaveEarly", "", "早退返还红包"},
      {"Withdraw", "accepted", "您的提现申请已提交，一个工作日到账！"},
      {"Withdraw", "achieve", "提现成功"},
      {"Withdraw", "failure", "提现失败"},
      {"Withdraw", "audit", ""},
      {"withdraw", "achieve", ""},
      {"Recharge", "accepted", "充值待确认"},
      {"Recharge", "achieve", "充值成功"},
      {"Recharge", "failure", "充值失败"},
      {"Recharge", "", ""},
      {"Alipay", "", ""},
      {"", "", ""},
  };
  // Type names match exactly, so alipay passes and Alipay does not. Most types ignore status;
  // Withdraw and Recharge choose by accepted, achieve or failure and give empty for any other
  // status.
  for (const auto& c : cases)
    EXPECT_EQ(S::billstringTypeDispose(c.type, c.status), c.text) << c.type << "/" << c.status;
}

TEST(StringUtil, MoneyInChineseDecimalStyle) {
  struct Case {
    double amount;
    bool decimal;
    const char* text;
  } const cases[] = {
      {0, true, "0.00"},
      {0, false, "0"},
      {12, true, "12.00"},
      {12, false, "12"},
      {12.5, true, "12.5"},
      {12.5, false, "12.5"},
      {1234567.891, true, "1,234,567.891"},
      {1.0005, false, "1"},  // half to even at the third fraction digit
      {1.0015, false, "1.002"},
      {0.1234, true, "0.123"},
      {-1234.5, true, "-1,234.5"},
  };
  // Commas group every three digits, at most three fraction digits remain and trailing zeros go;
  // decimal true adds .00 only to a whole number, so 12.5 stays 12.5.
  for (const auto& c : cases) EXPECT_EQ(S::formattingMoneyWithmoney(c.amount, c.decimal), c.text) << c.amount;
}

TEST(StringUtil, MoneyIgnoresTheDeviceLocale) {
  testing_support::TestApp app(std::map<std::string, std::string>{{"locale", "de_DE"}});
  // de_DE would write a decimal comma, yet the output keeps comma grouping and a decimal point.
  EXPECT_EQ(S::formattingMoneyWithmoney(1234.5, true), "1,234.5");
}

TEST(StringUtil, BoolWords) {
  EXPECT_EQ(S::boolConvertString(true), "true");
  EXPECT_EQ(S::boolConvertString(false), "false");
}

TEST(StringUtil, TrailingZerosAfterTheDecimalPointAreDropped) {
  struct Case {
    const char *text, *expected;
  } const cases[] = {
      {"12.500", "12.5"}, {"12.00", "12"}, {"12.5", "12.5"}, {"0.00", "0"},     {".000", "0"},
      {"", "0"},          {"100", "100"},  {"0", "0"},       {"10.10", "10.1"}, {"1,000.00", "1,000"},
  };
  // Only zeros after a point are removed, the point too once nothing follows; 100 keeps its zeros
  // because it has no point, and empty text gives 0.
  for (const auto& c : cases) EXPECT_EQ(S::dotchangeWithString(c.text), c.expected) << c.text;
}

// Ranges count UTF-16 units: '余额：' is three, so the first ¥12 starts at 3 and spans 3, and the
// emoji before 'ab' is two, putting b at 3. Only the first match is coloured, no match gives plain
// text, and an empty text or needle gives null.
TEST(StringUtil, AttributedTextColoursTheFirstOccurrenceInUtf16Units) {
  const plat::Color red = plat::Color::red();
  auto a = S::attributeStringWith("余额：¥12，¥12", "¥12", red);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "余额：¥12，¥12");
  ASSERT_EQ(a->runs.size(), 1u);
  EXPECT_EQ(a->runs[0].range, (plat::TextRange{3, 3}));
  EXPECT_EQ(a->runs[0].color, red);

  auto emoji = S::attributeStringWith("😀ab", "b", red);
  ASSERT_TRUE(emoji);
  EXPECT_EQ(emoji->runs.at(0).range, (plat::TextRange{3, 1}));

  auto missing = S::attributeStringWith("abc", "x", red);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->text, "abc");
  EXPECT_TRUE(missing->runs.empty());

  EXPECT_FALSE(S::attributeStringWith("", "a", red));
  EXPECT_FALSE(S::attributeStringWith("abc", "", red));
}

TEST(StringUtil, LastCharactersOfAText) {
  struct Case {
    const char* text;
    int32_t count;
    std::optional<std::string> expected;
  } const cases[] = {
      {"6222021234567890123", 4, "0123"},
      {"1234", 4, "1234"},
      {"123", 4, "123"},
      {"abc", 0, ""},
      {"abc", -2, ""},
      {"", 4, std::nullopt},
      {"卡号尾号", 2, "尾号"},
      {"a😀", 2, "😀"},
      {"a😀", 1, ""},
      {"😀b", 2, "b"},
  };
  // Takes the last count UTF-16 units, or the whole text when shorter; zero or negative gives
  // empty, empty input gives nullopt. A half emoji is never returned: one unit of 'a😀' gives empty
  // and two of '😀b' give only b.
  for (const auto& c : cases) EXPECT_EQ(S::substringWithRangeWithString(c.text, c.count), c.expected) << c.text;
}

TEST(StringUtil, ReplaceEveryLiteralOccurrence) {
  // Case-sensitive and left to right without overlap: replacing 'aa' in 'aaa' matches once, giving
  // 'aa'; an empty target leaves the text unchanged.
  EXPECT_EQ(S::stringByReplacingWithoriginalString("a.b.c", ".", "-"), "a-b-c");
  EXPECT_EQ(S::stringByReplacingWithoriginalString("aAa", "a", "b"), "bAb");
  EXPECT_EQ(S::stringByReplacingWithoriginalString("a+b", "+", ""), "ab");
  EXPECT_EQ(S::stringByReplacingWithoriginalString("abc", "", "x"), "abc");
  EXPECT_EQ(S::stringByReplacingWithoriginalString("aaa", "aa", "a"), "aa");
}

TEST(StringUtil, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  // Edge and adjacent separators each yield an empty piece; an empty separator returns the whole
  // text as one piece.
  EXPECT_EQ(S::split("a,b,c", ","), (V{"a", "b", "c"}));
  EXPECT_EQ(S::split(",a,,b,", ","), (V{"", "a", "", "b", ""}));
  EXPECT_EQ(S::split("", ","), (V{""}));
  EXPECT_EQ(S::split("a::b", "::"), (V{"a", "b"}));
  EXPECT_EQ(S::split("abc", ""), (V{"abc"}));
}

TEST(StringUtil, BankCardDigitsAreRegroupedInFours) {
  struct Case {
    const char* current;
    plat::TextRange range;
    const char* replacement;
    std::optional<std::string> expected;
  } const cases[] = {
      {"", {0, 0}, "1", "1"},
      {"123", {3, 0}, "4", "1234"},
      {"1234", {4, 0}, "5", "1234 5"},
      {"1234 5678 1234 5678 12", {22, 0}, "3", "1234 5678 1234 5678 123"},
      {"1234 5678 1234 5678 123", {23, 0}, "4", std::nullopt},
      {"1234 5", {6, 0}, "a", std::nullopt},
      {"1234 5", {6, 0}, "１", std::nullopt},
      {"1234 5678", {4, 1}, "", "1234 5678"},
      {"1234 5", {5, 1}, "", "1234"},
      {"", {0, 0}, "6222 0212 3456", "6222 0212 3456"},
      {"12", {1, 0}, "9", "192"},
      {"1234 5678", {0, 4}, "", "5678"},
      {"12", {1, 5}, "3", std::nullopt},
      {"12", {1, 0}, "\b", "1\b2"},
  };
  // range, in UTF-16 units of the current text, is replaced and the digits are regrouped in fours.
  // nullopt refuses the edit: a 20th digit, a letter or full-width digit, or a range past the end.
  // Deleting only a space regroups it back, a trailing space is dropped, and a backspace character
  // passes through.
  for (const auto& c : cases) {
    EXPECT_EQ(S::bankCardFormattedText(c.current, c.range, c.replacement), c.expected)
        << c.current << " + " << c.replacement;
  }
}

TEST(StringUtil, NineteenTypedDigitsMakeFourGroupsAndAThree) {
  std::string text;
  for (int i = 0; i < 19; ++i) {
    // Appends digits 0 to 9 repeating at the end; after 19 the text is four groups of four and one
    // of three, and the next digit is refused.
    auto next = S::bankCardFormattedText(text, {plat::utf16Length(text), 0}, std::to_string(i % 10));
    ASSERT_TRUE(next) << i;
    text = *next;
  }
  EXPECT_EQ(text, "0123 4567 8901 2345 678");
  EXPECT_FALSE(S::bankCardFormattedText(text, {plat::utf16Length(text), 0}, "9"));
}

namespace {
// A context whose bundle holds one strings file of the test's own.
class StringUtilWithTexts : public ::testing::Test {
 protected:
  // A separate Application whose resources hold only zh-Hans.lproj/Test.strings with a single key;
  // its log output is discarded.
  StringUtilWithTexts() {
    root_ = testing_support::makeTempDir("itstrings-");
    std::filesystem::create_directories(root_ / "res" / "zh-Hans.lproj");
    std::ofstream(root_ / "res" / "zh-Hans.lproj" / "Test.strings") << "\"tips_hello\" = \"你好\";\n";
    plat::Application::Options options;
    options.home = root_ / "home";
    options.resources = root_ / "res";
    options.logSink = [](std::string_view) {};
    options.workerThreads = 1;
    app_ = std::make_unique<plat::Application>(std::move(options));
  }
  // The Application is released before its folder is deleted.
  ~StringUtilWithTexts() override {
    app_.reset();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::unique_ptr<plat::Application> app_;
};
}  // namespace

TEST_F(StringUtilWithTexts, TextLookupFallsBackToTheKey) {
  // A known key gives its text, an unknown key comes back as itself, and null or empty gives empty
  // text.
  EXPECT_EQ(S::findStringBy("tips_hello"), "你好");
  EXPECT_EQ(S::findStringBy("PHONE_EXISTS"), "PHONE_EXISTS");
  EXPECT_EQ(S::findStringBy(nullptr), "");
  EXPECT_EQ(S::findStringBy(""), "");
}

#include "platform/ui/Driver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// A card-number form whose field is regrouped as the user types.
class CardPage : public plat::ViewController, public plat::TextFieldDelegate {
 public:
  void viewDidLoad() override {
    // Named cardNumberTxt so the driver can find it by that name.
    field = makeView<plat::TextField>("cardNumberTxt", plat::Rect(10, 100, 300, 30));
    view()->addSubview(field);
  }
  bool shouldChangeCharacters(plat::TextField& f, plat::TextRange range, const std::string& replacement) override {
    // Each proposed edit goes to ITStringUtil, whose grouping shows in the field's text after
    // typing.
    return ITStringUtil::bankCardFormattingtextField(f, range, replacement);
  }
  std::shared_ptr<plat::TextField> field;
};

}  // namespace

TEST(ITStringUtilTest, CardFieldRegroupsWhatTheUserTypesAndRefusesLetters) {
  testing_support::TestApp t;
  auto page = std::make_shared<CardPage>();
  auto window = std::make_shared<plat::Window>();
  window->setRootViewController(page);
  window->makeKeyAndVisible();
  // The delegate is passed as a WeakRef, so page must stay alive while the driver types, which the
  // local shared pointer ensures.
  page->field->setDelegate(
      plat::WeakRef<plat::TextFieldDelegate>(std::static_pointer_cast<plat::TextFieldDelegate>(page)));
  plat::Driver driver;
  driver.runUntilIdle();
  ASSERT_TRUE(driver.type("cardNumberTxt", "6222020200112233"));
  EXPECT_EQ(page->field->text(), "6222 0202 0011 2233");
  // The letter is refused and the grouped number stays as it was.
  driver.type("cardNumberTxt", "x");
  EXPECT_EQ(page->field->text(), "6222 0202 0011 2233");
}
