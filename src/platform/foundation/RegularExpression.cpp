/*
 * Wraps an ICU pattern compiled once from UTF-8 text converted to UTF-16; each query builds its
 * own matcher over its own input, so the shared pattern is only read. A pattern that fails to
 * compile is dropped, and every query then gives false or zero.
 */
#include "platform/foundation/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <string>

#include "platform/foundation/IcuText.h"

namespace plat {

namespace {

using detail::utf16;

}  // namespace

struct RegularExpression::Impl {
  std::unique_ptr<icu::RegexPattern> pattern;

  // Returns null for a dropped pattern or a failed matcher; the matcher refers to `input`, so
  // callers keep it alive as a local.
  std::unique_ptr<icu::RegexMatcher> matcher(const icu::UnicodeString& input) const {
    if (!pattern) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(pattern->matcher(input, status));
    return U_FAILURE(status) ? nullptr : std::move(m);
  }
};

RegularExpression::RegularExpression(std::string_view pattern, RegexOptions options) : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError error;
  // Only CaseInsensitive sets a flag.
  uint32_t flags = options == RegexOptions::CaseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
  impl_->pattern.reset(icu::RegexPattern::compile(utf16(pattern), flags, error, status));
  if (U_FAILURE(status)) impl_->pattern.reset();
}

RegularExpression::~RegularExpression() = default;
RegularExpression::RegularExpression(RegularExpression&&) noexcept = default;
RegularExpression& RegularExpression::operator=(RegularExpression&&) noexcept = default;

bool RegularExpression::isValid() const { return impl_->pattern != nullptr; }

bool RegularExpression::matchesWhole(std::string_view text) const {
  icu::UnicodeString input = utf16(text);
  auto m = impl_->matcher(input);
  if (!m) return false;
  UErrorCode status = U_ZERO_ERROR;
  // matches requires the whole input to match, unlike find.
  bool whole = m->matches(status);
  return U_SUCCESS(status) && whole;
}

size_t RegularExpression::numberOfMatches(std::string_view text) const {
  icu::UnicodeString input = utf16(text);
  auto m = impl_->matcher(input);
  if (!m) return 0;
  size_t count = 0;
  UErrorCode status = U_ZERO_ERROR;
  while (m->find(status) && U_SUCCESS(status)) ++count;
  return count;
}

}  // namespace plat
