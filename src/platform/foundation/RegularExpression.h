#pragma once
// A compiled regular expression in the platform's (ICU) syntax, matched against UTF-8 text. Compiled once, it may be
// used from any thread.

#include <cstddef>
#include <memory>
#include <string_view>

namespace plat {

enum class RegexOptions { None, CaseInsensitive };

class RegularExpression {
 public:
  // A pattern that does not compile matches nothing.
  explicit RegularExpression(std::string_view pattern, RegexOptions options = RegexOptions::None);
  ~RegularExpression();
  RegularExpression(RegularExpression&&) noexcept;
  RegularExpression& operator=(RegularExpression&&) noexcept;

  bool isValid() const;
  // Whether the expression matches the whole text, as if anchored at both ends.
  bool matchesWhole(std::string_view text) const;
  // How many non-overlapping matches the text holds.
  size_t numberOfMatches(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
