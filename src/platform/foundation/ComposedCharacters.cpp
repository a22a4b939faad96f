/*
 * Splits UTF-8 text into ICU grapheme clusters and builds on that split. It cuts a prefix to a
 * UTF-16 length only at cluster boundaries, and it drops clusters that ICU properties mark as
 * emoji. Every result is assembled from whole clusters, or from a cluster with only its modifiers
 * removed.
 */
#include "platform/foundation/ComposedCharacters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "platform/foundation/Utf.h"

namespace plat {

std::vector<std::string> composedCharacterSequences(std::string_view utf8) {
  std::vector<std::string> out;
  // Empty input gives an empty list rather than one empty sequence.
  if (utf8.empty()) return out;
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // When ICU cannot create the iterator, the whole text comes back as one sequence, so joining the
  // result still gives the input.
  if (U_FAILURE(status) || !it) {
    out.emplace_back(utf8);
    return out;
  }
  it->setText(text);
  int32_t start = it->first();
  // Each piece runs between two consecutive boundaries; the offsets are UTF-16 indices into
  // `text`.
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
    // Length is counted in UTF-16 units, so a character outside the Basic Multilingual Plane
    // counts as two. For example, "ab" followed by a two-indicator flag with maxUnits 3 gives 1,
    // then 2, then 2 + 4 = 6 > 3, so the result is "ab".
    size_t length = static_cast<size_t>(icu::UnicodeString::fromUTF8(sequence).length());
    // The loop stops at the first sequence that does not fit and never skips ahead to a shorter
    // one later.
    if (units + length > maxUnits) break;
    units += length;
    out += sequence;
  }
  return out;
}

namespace {

bool isEmojiSequence(const std::u32string& points) {
  if (points.empty()) return false;
  // Only the first code point is tested for the pictograph, presentation, regional-indicator and
  // modifier properties.
  auto base = static_cast<UChar32>(points.front());
  if (u_hasBinaryProperty(base, UCHAR_EXTENDED_PICTOGRAPHIC) || u_hasBinaryProperty(base, UCHAR_EMOJI_PRESENTATION) ||
      u_hasBinaryProperty(base, UCHAR_REGIONAL_INDICATOR) || u_hasBinaryProperty(base, UCHAR_EMOJI_MODIFIER)) {
    return true;
  }
  constexpr char32_t kKeycap = 0x20E3, kEmojiPresentationSelector = 0xFE0F;
  // The remaining code points can still make the sequence an emoji, through a keycap mark or a
  // presentation selector.
  for (char32_t point : points.substr(1)) {
    if (point == kKeycap) return true;
    // A digit or symbol asked to look like an emoji is one; the same selector after a letter changes nothing.
    if (point == kEmojiPresentationSelector && u_hasBinaryProperty(base, UCHAR_EMOJI)) return true;
  }
  return false;
}

}  // namespace

std::string withoutEmojiSequences(std::string_view utf8) {
  std::string out;
  // The output is never longer than the input, because sequences are copied whole or with code
  // points removed.
  out.reserve(utf8.size());
  for (const auto& sequence : composedCharacterSequences(utf8)) {
    std::u32string points = decodeUtf8(sequence);
    if (isEmojiSequence(points)) continue;
    // Reached only by a sequence that is not an emoji itself but contains a modifier, such as a
    // skin tone that ICU joined to a letter.
    const bool strayModifier = std::any_of(points.begin(), points.end(), [](char32_t point) {
      return u_hasBinaryProperty(static_cast<UChar32>(point), UCHAR_EMOJI_MODIFIER);
    });
    if (!strayModifier) {
      out += sequence;
      continue;
    }
    // Only the modifiers are dropped; the letter and its marks remain.
    std::erase_if(
        points, [](char32_t point) { return u_hasBinaryProperty(static_cast<UChar32>(point), UCHAR_EMOJI_MODIFIER); });
    out += toUtf8(points);
  }
  return out;
}

}  // namespace plat
