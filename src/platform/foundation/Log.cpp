#include "platform/foundation/Log.h"

#include <cctype>
#include <cstdio>
#include <mutex>

namespace plat {

namespace {

// Keys whose values never reach a log. Matched whole and without regard to case.
constexpr std::string_view kSecretKeys[] = {
    "password",  "oldPassword", "newPassword", "pwd",       "passwd",   "veriCode",  "verifyCode",
    "smsCode",   "token",       "tokenId",     "x_access_token", "accessToken", "idCard", "idCardNo",
    "idNumber",  "cardNo",      "cardNumber",  "bankCardNo", "bankCard", "bankCardNumber", "answer", "sign",
    "signature", "secret",      "appSecret",   "privateKey"};

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s;
  return s;
}

bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool startsWithAt(std::string_view text, size_t pos, std::string_view prefix) {
  return text.size() >= pos + prefix.size() && equalsIgnoreCase(text.substr(pos, prefix.size()), prefix);
}

// End of a value that starts at `pos`, in each of the forms a key/value pair takes in our logs.
size_t jsonStringEnd(std::string_view t, size_t pos) {  // pos just after the opening quote
  for (size_t i = pos; i < t.size(); ++i) {
    if (t[i] == '\\') {
      ++i;
      continue;
    }
    if (t[i] == '"') return i;
  }
  return t.size();
}

size_t untilAny(std::string_view t, size_t pos, std::string_view stops) {
  size_t i = pos;
  while (i < t.size() && stops.find(t[i]) == std::string_view::npos) ++i;
  return i;
}

size_t untilEscaped(std::string_view t, size_t pos, std::initializer_list<std::string_view> stops) {
  for (size_t i = pos; i < t.size(); ++i) {
    for (auto s : stops) {
      if (startsWithAt(t, i, s)) return i;
    }
  }
  return t.size();
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool isSecretKey(std::string_view key) {
  for (auto k : kSecretKeys) {
    if (equalsIgnoreCase(key, k)) return true;
  }
  return false;
}

// Where the value of the secret key at [keyStart, keyEnd) lies, if the text around it has a known form.
bool findValue(std::string_view text, size_t keyStart, size_t keyEnd, size_t& valueStart, size_t& valueEnd) {
  bool quotedBefore = keyStart > 0 && text[keyStart - 1] == '"';
  bool escapedQuoteBefore = keyStart >= 3 && startsWithAt(text, keyStart - 3, "%22");
  if (quotedBefore && keyEnd < text.size() && text[keyEnd] == '"') {
    size_t p = keyEnd + 1;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p >= text.size() || text[p] != ':') return false;
    ++p;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p < text.size() && text[p] == '"') {
      valueStart = p + 1;
      valueEnd = jsonStringEnd(text, valueStart);
    } else {
      valueStart = p;
      valueEnd = untilAny(text, p, ",}] \n");
    }
    return true;
  }
  if (escapedQuoteBefore && startsWithAt(text, keyEnd, "%22%3A")) {
    size_t p = keyEnd + 6;
    if (startsWithAt(text, p, "%22")) {
      valueStart = p + 3;
      valueEnd = untilEscaped(text, valueStart, {"%22"});
    } else {
      valueStart = p;
      valueEnd = untilEscaped(text, valueStart, {"%2C", "%7D"});
    }
    return true;
  }
  if (keyEnd < text.size() && text[keyEnd] == '=') {
    valueStart = keyEnd + 1;
    valueEnd = untilAny(text, valueStart, "& \n\"");
    return true;
  }
  return false;
}

}  // namespace

std::string maskSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // A percent escape is copied whole, so that a key right after "%22" starts a word of its own.
    if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
      out.append(text.substr(i, 3));
      i += 3;
      continue;
    }
    if (!isKeyChar(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    size_t keyEnd = i;
    while (keyEnd < text.size() && isKeyChar(text[keyEnd])) ++keyEnd;
    size_t valueStart = 0, valueEnd = 0;
    if (isSecretKey(text.substr(i, keyEnd - i)) && findValue(text, i, keyEnd, valueStart, valueEnd)) {
      out.append(text.substr(i, valueStart - i)).append("***");
      i = valueEnd;
    } else {
      out.append(text.substr(i, keyEnd - i));
      i = keyEnd;
    }
  }
  return out;
}

void log(std::string_view function, std::string_view message) {
  std::string line;
  line.reserve(function.size() + message.size() + 64);
  line.append("\n").append(function).append("\n-log:").append(maskSecrets(message)).append("\n");
  line.append(48, '-');
  std::lock_guard lock(sinkMutex());
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void setLogSink(LogSink s) {
  std::lock_guard lock(sinkMutex());
  sink() = std::move(s);
}

}  // namespace plat
