/*
 * Splits an address by peeling pieces off the text after the scheme: the fragment, then the query,
 * then the authority when "//" follows, which leaves the path. Encoding counts the escapes first
 * and then writes in place; decoding and query lookup work on the still-escaped text the parser
 * leaves.
 */
#include "platform/foundation/Url.h"

#include <cctype>

namespace plat {

namespace {

bool isSchemeChar(char c, bool first) {
  if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return !first && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
}

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<UrlParts> parseUrl(std::string_view url) {
  // The scheme is everything before the first colon: a letter, then letters, digits, "+", "-" or
  // ".".
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(url[i], i == 0)) return std::nullopt;
  }
  UrlParts parts;
  for (size_t i = 0; i < colon; ++i) {
    parts.scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))));
  }
  std::string_view rest = url.substr(colon + 1);
  // The fragment is cut before the query, so a "?" after "#" stays in the fragment: "a:b#x?y" has
  // fragment "x?y" and no query.
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    parts.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (size_t question = rest.find('?'); question != std::string_view::npos) {
    parts.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  // Without "//" there is no host: "mailto:x" has the path "x".
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // Credentials and port are not part of the host.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    size_t port = authority.rfind(':');
    // An authority that holds "]" is kept whole, so the colons of a bracketed address are not cut.
    if (port != std::string_view::npos && authority.find(']') == std::string_view::npos) {
      authority = authority.substr(0, port);
    }
    parts.host = std::string(authority);
    // The path keeps its leading slash.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  parts.path = std::string(rest);
  return parts;
}

void appendPercentEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Sized once and written in place: a form body can run to megabytes, and a push per byte costs more than the
  // escaping itself.
  size_t escaped = 0;
  // Each escaped byte grows by two: "a b" becomes the five bytes "a%20b".
  for (char ch : text) escaped += isUnreserved(static_cast<unsigned char>(ch)) ? 0 : 2;
  size_t at = out.size();
  out.resize(at + text.size() + escaped);
  char* p = out.data() + at;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      *p++ = ch;
    } else {
      *p++ = '%';
      *p++ = kHex[c >> 4];
      *p++ = kHex[c & 0xF];
    }
  }
}

std::string percentEncode(std::string_view text) {
  std::string out;
  appendPercentEncoded(out, text);
  return out;
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // An escape needs two hex digits before the end, so "%4" and "%zz" stay literal; a "+" that
    // comes from "%2B" never becomes a space.
    if (c == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    size_t eq = pair.find('=');
    std::string key = percentDecode(pair.substr(0, eq), true);
    // Keys are compared after decoding, and a pair without "=" has an empty value: in
    // "a=1&b&c=x%20y", b is "" and c is "x y".
    if (key == name) return eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1), true);
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

}  // namespace plat
