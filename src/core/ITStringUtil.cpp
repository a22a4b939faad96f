/*
 * Text helpers built around a nullable text type. Object holds a view of a text or nothing, so
 * server JSON, C strings, optionals and numbers can all be passed, and the emptiness and clean-up
 * functions test that view. The checks, formatters and slicing functions work on plain views. A
 * small code-point Scanner carries the number checks, and card-number editing rebuilds the field's
 * whole text on each keystroke.
 */
#include "core/ITStringUtil.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "net/TextChecks.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/TextField.h"

namespace {

// Money is always shown in the Chinese conventions, whatever the device's locale.
constexpr const char* kMoneyLocale = "zh_CN";
constexpr size_t kMaxGroupedCardLength = 23;  // 19 digits and the 4 spaces between their groups

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isCardCharacter(char32_t c) { return isDigit(c) || c == U'\b'; }

// Drops every non-overlapping occurrence, scanning left to right from just past each hit.
// setBtnTitle and setBtndistance use it to turn "2.0" into "2".
std::string removeAll(std::string_view text, std::string_view what) {
  std::string out;
  size_t start = 0;
  for (size_t hit; (hit = text.find(what, start)) != std::string_view::npos; start = hit + what.size()) {
    out.append(text.substr(start, hit - start));
  }
  out.append(text.substr(start));
  return out;
}

std::string withoutSpaces(std::string_view text) { return removeAll(text, " "); }

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A scanner's reading: skips white space and line breaks, reads one number, and must then stand at the end.
class Scanner {
 public:
  // Decodes to code points first, so the platform's white-space test sees whole characters.
  // Leading blanks are skipped here; trailing ones are skipped by atEnd.
  explicit Scanner(std::string_view text) : text_(plat::decodeUtf8(text)) { skipSpace(); }

  void sign() {
    if (i_ < text_.size() && (text_[i_] == U'+' || text_[i_] == U'-')) ++i_;
  }
  size_t digits() {
    size_t start = i_;
    while (i_ < text_.size() && isDigit(text_[i_])) ++i_;
    return i_ - start;
  }
  bool accept(char32_t a, char32_t b = 0) {
    if (i_ < text_.size() && (text_[i_] == a || (b && text_[i_] == b))) return ++i_, true;
    return false;
  }
  size_t position() const { return i_; }
  void rewind(size_t to) { i_ = to; }
  bool atEnd() {
    skipSpace();
    return i_ == text_.size();
  }

 private:
  void skipSpace() {
    while (i_ < text_.size() && plat::isWhitespaceOrNewline(text_[i_])) ++i_;
  }
  std::u32string text_;
  size_t i_ = 0;
};

}  // namespace

// Any JSON value that is not a string, null and numbers included, leaves the text empty, so
// stringIsEmpty treats it as empty.
ITStringUtil::Object::Object(const nlohmann::json& value) {
  if (value.is_string()) text_ = value.get_ref<const std::string&>();
}

// Removes blank characters byte by byte. No text gives "", the same result as an all-blank text.
std::string ITStringUtil::stringCleanBlank(Object value) {
  if (!value.text()) return "";
  std::string out;
  for (char c : *value.text()) {
    if (!net::isBlankCharacter(c)) out.push_back(c);
  }
  return out;
}

bool ITStringUtil::stringIsEmpty(Object value) { return !value.text() || net::isBlankText(*value.text()); }

std::string ITStringUtil::stringToIsEmpty(Object value) { return stringCleanBlank(value); }

// " \n" cleans to "" and so comes back as "0"; any other text comes back without its blanks.
std::string ITStringUtil::stringToIsEmpty2(Object value) {
  std::string cleaned = stringCleanBlank(value);
  return cleaned.empty() ? "0" : cleaned;
}

std::string ITStringUtil::stringToIsEmpty3(Object value) {
  return value.text() ? net::trimmedText(*value.text()) : std::string();
}

std::string ITStringUtil::replacestr(Object value) {
  return stringIsEmpty(value) ? std::string() : std::string(*value.text());
}

// Eleven characters: a '1' followed by ten ASCII digits passes; a twelfth character or any
// non-digit fails.
bool ITStringUtil::isMobile(std::string_view text) {
  if (text.size() != 11 || text[0] != '1') return false;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool ITStringUtil::isEmail(std::string_view text) {
  static const plat::RegularExpression kEmail(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
  return kEmail.matchesWhole(text);
}

// The anchors and the {6,50} count require the whole text to be 6 to 50 characters from the listed
// set, so a space anywhere fails.
bool ITStringUtil::stringLength(std::string_view text) {
  static const plat::RegularExpression kPassword(R"(^[\@A-Za-z0-9\!\#\$\%\^\&\*\.\~\-]{6,50}$)",
                                                 plat::RegexOptions::CaseInsensitive);
  return kPassword.numberOfMatches(text) > 0;
}

bool ITStringUtil::validateIdentityCard(std::string_view text) {
  constexpr size_t kLength = 18;
  if (text.size() != kLength) return false;
  auto digit = [&](size_t at) { return text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1; };
  // Only the first 17 characters must be digits; the 18th is the check character, compared at the
  // end.
  for (size_t i = 0; i + 1 < kLength; ++i) {
    if (digit(i) < 0) return false;
  }
  auto number = [&](size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) value = value * 10 + digit(i);
    return value;
  };
  const int year = number(6, 4), month = number(10, 2), day = number(12, 2);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 19900229 fails because 1990 is not a leap year, so February allows only 28 days. 20000229
  // passes, since 2000 is divisible by 400.
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  constexpr int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  int sum = 0;
  // The weighted digit sum modulo 11 picks the expected character from the table. A lowercase x in
  // the text is raised to X before the comparison.
  for (size_t i = 0; i + 1 < kLength; ++i) sum += digit(i) * kWeights[i];
  const char expected = "10X98765432"[sum % 11];
  const char last = text[kLength - 1] == 'x' ? 'X' : text[kLength - 1];
  return last == expected;
}

bool ITStringUtil::isPureInt(std::string_view text) {
  Scanner s(text);
  s.sign();
  return s.digits() > 0 && s.atEnd();
}

// Digits may stand on either side of the point, but at least one must exist: "5.", ".5" and
// "1.5e3" pass, while "." fails. An exponent marker without digits is rewound and left unread, so
// "1e" fails at atEnd.
bool ITStringUtil::isPureFloat(std::string_view text) {
  Scanner s(text);
  s.sign();
  size_t mantissa = s.digits();
  if (s.accept(U'.')) mantissa += s.digits();
  if (mantissa == 0) return false;
  size_t beforeExponent = s.position();
  if (s.accept(U'e', U'E')) {
    s.sign();
    if (s.digits() == 0) s.rewind(beforeExponent);
  }
  return s.atEnd();
}

bool ITStringUtil::rangeOfStringWithneedString(std::string_view text, std::string_view keyWord) {
  return plat::containsIgnoringCase(text, keyWord);
}

std::string ITStringUtil::findStringBy(Object key) {
  if (!key.text()) return "";
  return plat::localized(std::string(*key.text()));
}

// Up to 9999 the exact count is shown; above that, tens of thousands with one decimal. 12345 gives
// "1.2万", and 20000 gives "2.0万", then "2万".
std::string ITStringUtil::setBtnTitle(int32_t count) {
  if (count == 0) return "0";
  if (count <= 9999) return std::to_string(count);
  return removeAll(format("%.1f万", count / 10000.0), ".0");
}

// Metres up to 999 carry the 米 unit; beyond that, kilometres with one decimal: 1500 gives "1.5千米"
// and 2000 gives "2千米". A missing or blank value gives "0米".
std::string ITStringUtil::setBtndistance(Object metres) {
  if (stringIsEmpty(metres)) return "0米";
  long long m = plat::textLongLongValue(*metres.text());
  if (m == 0) return "0";
  if (m <= 999) return std::to_string(m) + "米";
  return removeAll(format("%.1f千米", static_cast<double>(m) / 1000.0), ".0");
}

std::string ITStringUtil::patternstr(Object code) {
  if (stringIsEmpty(code)) return "";
  std::string_view c = *code.text();
  if (c == "AA") return "AA";
  if (c == "MyTreat") return "我请客";
  if (c == "He(She)Treat") return "TA请客";
  return "";
}

// Types in the first table give the same text whatever the status. Withdraw and Recharge also need
// a matching status, and anything else gives "".
std::string ITStringUtil::billstringTypeDispose(std::string_view type, std::string_view status) {
  struct Row {
    std::string_view type, text;
  };
  static constexpr Row kAnyStatus[] = {
      {"alipay", "支付宝充值"},        {"WXPay", "微信充值"},          {"SalonChargeback", "竞拍冻结"},
      {"Audience", "听众红包"},        {"Restitution", "系统返还"},    {"Poundage", "手续费"},
      {"DeductionSystem", "竞拍冻结"}, {"leaveEarly", "早退返还红包"},
  };
  for (const auto& row : kAnyStatus) {
    if (row.type == type) return std::string(row.text);
  }
  struct StatusRow {
    std::string_view type, status, text;
  };
  static constexpr StatusRow kByStatus[] = {
      {"Withdraw", "accepted", "您的提现申请已提交，一个工作日到账！"},
      {"Withdraw", "achieve", "提现成功"},
      {"Withdraw", "failure", "提现失败"},
      {"Recharge", "accepted", "充值待确认"},
      {"Recharge", "achieve", "充值成功"},
      {"Recharge", "failure", "充值失败"},
  };
  for (const auto& row : kByStatus) {
    if (row.type == type && row.status == status) return std::string(row.text);
  }
  return "";
}

// ".00" is added only when the formatted text has no point at all. So 12 gives "12.00", while a
// text already showing decimals is left as the formatter wrote it.
std::string ITStringUtil::formattingMoneyWithmoney(double money, bool decimalBool) {
  std::string text = plat::NumberFormatter::decimal(money, kMoneyLocale);
  if (decimalBool && text.find('.') == std::string::npos) text += ".00";
  return text;
}

std::string ITStringUtil::boolConvertString(bool value) { return value ? "true" : "false"; }

std::string ITStringUtil::dotchangeWithString(std::string_view text) {
  // Without a decimal point the zeros are part of the number and stay.
  if (!text.empty() && text.find('.') == std::string_view::npos) return std::string(text);
  // Zeros are dropped from the end, then a bare point: "12.00" becomes "12." and then "12". An
  // empty text or ".000" ends at length 0 and gives "0".
  size_t end = text.size();
  while (end > 0 && text[end - 1] == '0') --end;
  if (end > 0 && text[end - 1] == '.') --end;
  return end == 0 ? "0" : std::string(text.substr(0, end));
}

std::optional<plat::AttributedString> ITStringUtil::attributeStringWith(std::string_view text, std::string_view part,
                                                                        plat::Color color) {
  if (text.empty() || part.empty()) return std::nullopt;
  plat::AttributedString out{std::string(text), {}};
  size_t at = text.find(part);
  if (at != std::string_view::npos) {
    // The range is measured in UTF-16 units, the platform's count, so a Chinese character before
    // the part counts as one unit, not its three UTF-8 bytes.
    plat::TextRange range{plat::utf16Length(text.substr(0, at)), plat::utf16Length(part)};
    out.runs.push_back({range, color, std::nullopt});
  }
  return out;
}

std::optional<std::string> ITStringUtil::substringWithRangeWithString(std::string_view text, int32_t count) {
  if (text.empty()) return std::nullopt;
  std::u16string units = plat::toUtf16(text);
  if (count <= 0) return std::string();
  if (static_cast<size_t>(count) >= units.size()) return std::string(text);
  // From "abcdef", a count of 2 starts at unit 4 and gives "ef".
  size_t start = units.size() - static_cast<size_t>(count);
  // Never begin with the second half of a surrogate pair: the character it belongs to is left out whole.
  if (units[start] >= 0xDC00 && units[start] <= 0xDFFF) ++start;
  return plat::toUtf8(std::u16string_view(units).substr(start));
}

std::string ITStringUtil::stringByReplacingWithoriginalString(std::string_view text, std::string_view target,
                                                              std::string_view replacement) {
  // An empty target would be found at every position, so the text comes back unchanged.
  if (target.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  for (size_t hit; (hit = text.find(target, start)) != std::string_view::npos; start = hit + target.size()) {
    out.append(text.substr(start, hit - start)).append(replacement);
  }
  out.append(text.substr(start));
  return out;
}

std::vector<std::string> ITStringUtil::split(std::string_view text, std::string_view symbol) {
  // An empty separator gives the whole text as one piece. Empty pieces are kept: "a,,b" split by
  // "," gives "a", "" and "b", and a trailing separator adds a last empty piece.
  if (symbol.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t hit; (hit = text.find(symbol, start)) != std::string_view::npos; start = hit + symbol.size()) {
    pieces.emplace_back(text.substr(start, hit - start));
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::optional<std::string> ITStringUtil::bankCardFormattedText(std::string_view currentText, plat::TextRange range,
                                                               std::string_view replacement) {
  // Spaces in what was typed or pasted are ignored; anything else left that is not a digit or a
  // backspace refuses the edit.
  std::string typed = withoutSpaces(replacement);
  for (char32_t c : plat::decodeUtf8(typed)) {
    if (!isCardCharacter(c)) return std::nullopt;
  }
  std::u16string units = plat::toUtf16(currentText);
  // A range that reaches outside the current text refuses the edit before replace is called.
  if (range.location > units.size() || range.length > units.size() - range.location) return std::nullopt;
  units.replace(range.location, range.length, plat::toUtf16(typed));
  std::u32string edited = plat::decodeUtf8(withoutSpaces(plat::toUtf8(units)));

  // The grouping is rebuilt from scratch. Typing "5" after "1234" gives "1234 5". Deleting that 5
  // leaves "1234 ", whose trailing space the trim below removes, giving "1234".
  std::u32string grouped;
  for (size_t i = 0; i < edited.size(); ++i) {
    grouped.push_back(edited[i]);
    if ((i + 1) % 4 == 0) grouped.push_back(U' ');
  }
  size_t begin = 0, end = grouped.size();
  while (begin < end && !isCardCharacter(grouped[begin])) ++begin;
  while (end > begin && !isCardCharacter(grouped[end - 1])) --end;
  std::string text = plat::toUtf8(std::u32string_view(grouped).substr(begin, end - begin));
  // A 20th digit would make 24 units, so it is refused.
  if (plat::utf16Length(text) > kMaxGroupedCardLength) return std::nullopt;
  return text;
}

bool ITStringUtil::bankCardFormattingtextField(plat::TextField& textField, plat::TextRange range,
                                               std::string_view string) {
  if (auto text = bankCardFormattedText(textField.text(), range, string)) textField.setText(std::move(*text));
  return false;
}
