#include "platform/foundation/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/foundation/Ascii.h"
#include "platform/foundation/Url.h"

namespace plat {

namespace {

// Every key whose value is secret, in the normalised form isSecretKey compares (lower case, without "_" and "-",
// without a trailing number): what the client sends (passwords, codes, ID, card and certificate numbers, answers),
// what it receives (tokens) and what other apps hand back in callback addresses (access and refresh tokens, codes).
constexpr std::string_view kSecretKeys[] = {"password",
                                            "oldpassword",
                                            "newpassword",
                                            "pwd",
                                            "passwd",
                                            "invitepassword",
                                            "paypassword",
                                            "vericode",
                                            "verifycode",
                                            "smscode",
                                            "authcode",
                                            "authorizationcode",
                                            "token",
                                            "tokenid",
                                            "xaccesstoken",
                                            "accesstoken",
                                            "refreshtoken",
                                            "idtoken",
                                            "idcard",
                                            "idcardno",
                                            "idnumber",
                                            "idno",
                                            "cardno",
                                            "cardnumber",
                                            "bankcard",
                                            "bankcardno",
                                            "bankcardnumber",
                                            "educationnumber",
                                            "certificatenumber",
                                            "certificateno",
                                            "certno",
                                            "answer",
                                            "sign",
                                            "signature",
                                            "secret",
                                            "appsecret",
                                            "clientsecret",
                                            "key",
                                            "appkey",
                                            "secretkey",
                                            "privatekey"};
// Secret only as a query or form value: "code" in a JSON reply is its outcome, not a secret.
constexpr std::string_view kQueryOnlySecretKeys[] = {"code"};

// How a key or value is quoted in the forms our lines hold: JSON, JSON quoted in a JSON string, percent-escaped and
// HTML-escaped JSON, single quotes.
constexpr std::string_view kQuotes[] = {"\\\"", "\"", "%22", "&quot;", "&#34;", "&#x22;", "'"};
constexpr std::string_view kSeparators[] = {":", "=", "%3A", "%3D"};
constexpr std::string_view kEscapedStops[] = {"%2C", "%7D", "%26", "%22", "%5D", "%20"};

constexpr size_t kReplyHeadBytes = 512;

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s;
  return s;
}

bool isKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Copies a "%XX" escape at i whole and steps over it; false when none stands there.
bool copyEscape(std::string_view text, size_t& i, std::string& out) {
  if (text[i] != '%' || i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
  out.append(text.substr(i, 3));
  i += 3;
  return true;
}

bool startsWithAt(std::string_view text, size_t pos, std::string_view prefix) {
  return text.size() >= pos + prefix.size() && equalsIgnoringAsciiCase(text.substr(pos, prefix.size()), prefix);
}

template <size_t N>
std::string_view matchAt(std::string_view text, size_t pos, const std::string_view (&choices)[N]) {
  for (auto c : choices) {
    if (startsWithAt(text, pos, c)) return c;
  }
  return {};
}

// Written into `buffer` when it fits (every word of a logged line is looked up, so the common case allocates
// nothing), else into `spill`.
std::string_view normalisedKey(std::string_view key, char (&buffer)[64], std::string& spill) {
  char* out = buffer;
  if (key.size() > sizeof buffer) {
    spill.resize(key.size());
    out = spill.data();
  }
  size_t n = 0;
  for (char c : key) {
    if (c == '_' || c == '-') continue;
    out[n++] = asciiLower(c);
  }
  while (n > 0 && isDigit(out[n - 1])) --n;
  return std::string_view(out, n);
}

enum class Secrecy { None, Always, QueryOnly };

// Every word of a logged line is looked up, so the secret keys are grouped by length: a word is compared with the
// few keys of its own length only.
constexpr size_t kLongestSecretKey = 24;
using KeysOfLength = std::array<std::vector<std::string_view>, kLongestSecretKey + 1>;

const KeysOfLength& secretKeysByLength() {
  static const KeysOfLength table = [] {
    KeysOfLength t;
    for (auto key : kSecretKeys) t.at(key.size()).push_back(key);
    return t;
  }();
  return table;
}

Secrecy secrecyOf(std::string_view key) {
  if (key.empty() || isDigit(key.front())) return Secrecy::None;
  char buffer[64];
  std::string spill;
  std::string_view k = normalisedKey(key, buffer, spill);
  if (k.size() <= kLongestSecretKey) {
    for (auto secret : secretKeysByLength()[k.size()]) {
      if (secret == k) return Secrecy::Always;
    }
  }
  // Any key that names a password ("salonPassword", "roomPasswd") is one; a flag about one ("isPassword") and a
  // key that only mentions one ("passwordHint") are not.
  bool isFlag = k.starts_with("is") || k.starts_with("has");
  if (!isFlag && (k.ends_with("password") || k.ends_with("passwd"))) return Secrecy::Always;
  if (std::find(std::begin(kQueryOnlySecretKeys), std::end(kQueryOnlySecretKeys), k) !=
      std::end(kQueryOnlySecretKeys)) {
    return Secrecy::QueryOnly;
  }
  return Secrecy::None;
}

size_t skipSpacesAndTabs(std::string_view t, size_t p) {
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
  return p;
}

// The end of a value opened by `quote` at `pos`.
size_t quotedEnd(std::string_view t, size_t pos, std::string_view quote) {
  for (size_t i = pos; i < t.size(); ++i) {
    if (quote == "\"" && t[i] == '\\') {
      ++i;
      continue;
    }
    if (startsWithAt(t, i, quote)) return i;
  }
  return t.size();
}

size_t bareEnd(std::string_view t, size_t pos) {
  for (size_t i = pos; i < t.size(); ++i) {
    if (std::string_view(",}]&; \t\r\n\"'<").find(t[i]) != std::string_view::npos) return i;
    if (t[i] == '%' && !matchAt(t, i, kEscapedStops).empty()) return i;
  }
  return t.size();
}

// Where the value of the key ending at `keyEnd` lies: after an optional closing quote, a separator and an optional
// opening quote, in any of the forms above.
bool findValue(std::string_view text, size_t keyEnd, Secrecy secrecy, size_t& valueStart, size_t& valueEnd) {
  size_t p = keyEnd + matchAt(text, keyEnd, kQuotes).size();
  p = skipSpacesAndTabs(text, p);
  std::string_view separator = matchAt(text, p, kSeparators);
  if (separator.empty()) return false;
  bool assignment = separator == "=" || separator == "%3D";
  if (secrecy == Secrecy::QueryOnly && !assignment) return false;
  p = skipSpacesAndTabs(text, p + separator.size());
  std::string_view quote = matchAt(text, p, kQuotes);
  valueStart = p + quote.size();
  valueEnd = quote.empty() ? bareEnd(text, valueStart) : quotedEnd(text, valueStart, quote);
  return true;
}

std::string htmlEscaped(std::string_view v) {
  std::string out;
  for (char c : v) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string jsonEscaped(std::string_view v) {
  std::string quoted = nlohmann::json(std::string(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return quoted.substr(1, quoted.size() - 2);
}

void replaceAll(std::string& text, std::string_view what) {
  if (what.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), "***");
    pos += 3;
  }
}

// Every form a sent value takes in our lines: as it is, JSON-escaped (once, and again when quoted inside JSON),
// percent-escaped (upper and lower case hex, "+" for a space) and HTML-escaped.
std::vector<std::string> formsOf(std::string_view value) {
  std::vector<std::string> forms{std::string(value)};
  // A token or code of letters, digits and "-_.~" reads the same in every form.
  if (std::all_of(value.begin(), value.end(), [](char c) { return isKeyChar(c) || c == '.' || c == '~'; })) {
    return forms;
  }
  std::string json = jsonEscaped(value);
  forms.push_back(json);
  forms.push_back(jsonEscaped(json));
  std::string percent = percentEncode(value);
  forms.push_back(percent);
  std::string lower = percent;
  for (size_t i = 0; i + 2 < lower.size(); ++i) {
    if (lower[i] == '%') {
      lower[i + 1] = asciiLower(lower[i + 1]);
      lower[i + 2] = asciiLower(lower[i + 2]);
    }
  }
  forms.push_back(lower);
  std::string plus = percent;
  for (size_t pos = 0; (pos = plus.find("%20", pos)) != std::string::npos;) plus.replace(pos, 3, "+");
  forms.push_back(plus);
  forms.push_back(htmlEscaped(value));
  forms.push_back(htmlEscaped(json));
  forms.push_back(percentEncode(json));
  std::sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  return forms;
}

// Shorter values are too likely to be ordinary text to hide wherever they occur; their keys still mask them.
constexpr size_t kShortestSentSecret = 3;

// The forms of every sent value, each value's longest first; worked out once for all the texts of one line.
std::vector<std::string> formsOfAll(const SentSecrets& sent) {
  std::vector<std::string> all;
  for (const auto& value : sent) {
    if (value.size() < kShortestSentSecret) continue;
    for (auto& form : formsOf(value)) all.push_back(std::move(form));
  }
  return all;
}

// "13800138000" as "138****8000", wherever eleven digits starting with 1 stand alone.
std::string shortenPhones(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (copyEscape(text, i, out)) continue;
    if (!isDigit(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::string_view run = text.substr(i, end - i);
    if (run.size() == 11 && run.front() == '1') {
      out.append(run.substr(0, 3)).append("****").append(run.substr(7));
    } else {
      out.append(run);
    }
    i = end;
  }
  return out;
}

void collect(const nlohmann::json& value, bool secret, SentSecrets& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) collect(it.value(), secret || isSecretKey(it.key()), out);
  } else if (value.is_array()) {
    for (const auto& element : value) collect(element, secret, out);
  } else if (secret && !value.is_null()) {
    out.push_back(value.is_string() ? value.get<std::string>()
                                    : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

// The masked text, of which only the first `keep` bytes are wanted: the key pass stops once it has written more. Its
// output is written left to right and never revisited, so what it has written is what a whole pass would have.
std::string maskedText(std::string_view input, const std::vector<std::string>& sentForms,
                       size_t keep = std::string::npos) {
  std::string valueMasked;
  std::string_view text = input;
  if (!sentForms.empty()) {
    valueMasked = input;
    for (const auto& form : sentForms) replaceAll(valueMasked, form);
    text = valueMasked;
  }
  std::string out;
  out.reserve(std::min(text.size(), keep) + 16);
  size_t i = 0;
  while (i < text.size() && out.size() <= keep) {
    // An escape is copied whole, so that a key right after "%22" or "&quot;" starts a word of its own.
    if (copyEscape(text, i, out)) continue;
    if (text[i] == '&') {
      if (auto entity = matchAt(text, i, kQuotes); !entity.empty()) {
        out.append(entity);
        i += entity.size();
        continue;
      }
    }
    if (!isKeyChar(text[i])) {
      // Up to the next word or escape in one piece: most of a reply between its keys is values in other scripts.
      size_t end = i + 1;
      while (end < text.size() && !isKeyChar(text[end]) && text[end] != '%' && text[end] != '&') ++end;
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    size_t keyEnd = i;
    while (keyEnd < text.size() && isKeyChar(text[keyEnd])) ++keyEnd;
    size_t valueStart = 0, valueEnd = 0;
    Secrecy secrecy = secrecyOf(text.substr(i, keyEnd - i));
    if (secrecy != Secrecy::None && findValue(text, keyEnd, secrecy, valueStart, valueEnd)) {
      out.append(text.substr(i, valueStart - i)).append("***");
      i = valueEnd;
    } else {
      out.append(text.substr(i, keyEnd - i));
      i = keyEnd;
    }
  }
  return out;
}

void writeLogLine(std::string_view function, std::string_view maskedMessage) {
  std::string line;
  line.reserve(function.size() + maskedMessage.size() + 64);
  line.append("\n").append(function).append("\n-log:").append(shortenPhones(maskedMessage)).append("\n");
  line.append(48, '-');
  std::lock_guard lock(sinkMutex());
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// A reply as the log keeps it (see replyForLog).
std::string replyHead(long code, std::string_view body, const std::vector<std::string>& sentForms) {
  // Masked before it is cut, so that a secret running over the cut is still recognised by its key.
  constexpr size_t kMaskedWindow = kReplyHeadBytes + 1024;
  std::string head = maskedText(body.substr(0, std::min(body.size(), kMaskedWindow)), sentForms, kReplyHeadBytes);
  bool cut = head.size() > kReplyHeadBytes || body.size() > kMaskedWindow;
  if (head.size() > kReplyHeadBytes) {
    size_t end = kReplyHeadBytes;
    // Never split a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(head[end]) & 0xC0) == 0x80) --end;
    head.resize(end);
  }
  std::string out = "code:" + std::to_string(code) + " bytes:" + std::to_string(body.size()) + " " + head;
  if (cut) out += "…";
  return out;
}

}  // namespace

bool isSecretKey(std::string_view key) { return secrecyOf(key) != Secrecy::None; }

void collectSecrets(const nlohmann::json& params, SentSecrets& out) { collect(params, false, out); }

std::string maskSecrets(std::string_view input, const SentSecrets& sent) { return maskedText(input, formsOfAll(sent)); }

std::string replyForLog(long code, std::string_view body, const SentSecrets& sent) {
  return replyHead(code, body, formsOfAll(sent));
}

void logReply(std::string_view function, std::string_view before, long code, std::string_view body,
              const SentSecrets& sent, std::string_view after) {
  auto forms = formsOfAll(sent);
  writeLogLine(function, maskedText(before, forms) + replyHead(code, body, forms) + maskedText(after, forms));
}

void log(std::string_view function, std::string_view message) { log(function, message, {}); }

void log(std::string_view function, std::string_view message, const SentSecrets& sent) {
  writeLogLine(function, maskSecrets(message, sent));
}

void setLogSink(LogSink s) {
  std::lock_guard lock(sinkMutex());
  sink() = std::move(s);
}

LogSink rollingFileSink(const std::filesystem::path& file, uintmax_t maxBytes, int keep) {
  struct Rolling {
    std::filesystem::path path;
    uintmax_t maxBytes;
    int keep;
    std::ofstream out;
    uintmax_t size = 0;

    void open() {
      std::error_code ec;
      size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
      if (ec) size = 0;
      out.open(path, std::ios::app | std::ios::binary);
    }
    void roll() {
      out.close();
      std::error_code ec;
      auto numbered = [&](int n) { return std::filesystem::path(path.string() + "." + std::to_string(n)); };
      std::filesystem::remove(numbered(keep), ec);
      for (int n = keep - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
      if (keep > 0) {
        std::filesystem::rename(path, numbered(1), ec);
      } else {
        std::filesystem::remove(path, ec);
      }
      open();
    }
    void write(std::string_view line) {
      uintmax_t n = line.size() + 1;
      if (size > 0 && size + n > maxBytes) roll();
      out << line << '\n';
      out.flush();
      size += n;
    }
  };
  auto rolling = std::make_shared<Rolling>();
  rolling->path = file;
  rolling->maxBytes = maxBytes;
  rolling->keep = keep;
  rolling->open();
  // The log's own lock serialises every call to the sink.
  return [rolling](std::string_view line) { rolling->write(line); };
}

}  // namespace plat
