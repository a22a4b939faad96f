#include "platform/foundation/ComposedCharacters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace plat {

std::vector<std::string> composedCharacterSequences(std::string_view utf8) {
  std::vector<std::string> out;
  if (utf8.empty()) return out;
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !it) {
    out.emplace_back(utf8);
    return out;
  }
  it->setText(text);
  int32_t start = it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
    std::string piece;
    text.tempSubStringBetween(start, end).toUTF8String(piece);
    out.push_back(std::move(piece));
  }
  return out;
}

std::string prefixOfComposedSequences(std::string_view utf8, size_t maxUnits) {
  std::string out;
  size_t units = 0;
  for (const auto& sequence : composedCharacterSequences(utf8)) {
    size_t length = static_cast<size_t>(icu::UnicodeString::fromUTF8(sequence).length());
    if (units + length > maxUnits) break;
    units += length;
    out += sequence;
  }
  return out;
}

}  // namespace plat
