/*
 * Builds eight rounded, centred labels in one row, two for each time unit, and fills each label
 * with one character of that unit's text. The constructor lays the boxes out left to right, with a
 * narrow gap inside a pair and a wider gap between pairs. showTimeDateWithdayfirst then writes
 * character 0 of a text to its pair's first box and character 1 to the second.
 */
#include "salons/ITCountdownTimeView.h"

#include "platform/foundation/Utf.h"

using plat::Rect;

namespace {

constexpr double kBox = 20, kGap = 4, kUnitGap = 22;

// The n-th character of the text, "" when it has fewer.
std::string characterAt(const std::string& text, size_t n) {
  // Decoding to code points makes n count characters rather than UTF-8 bytes, so a multibyte
  // character still lands whole in one box.
  const std::u32string characters = plat::decodeUtf8(text);
  return n < characters.size() ? plat::toUtf8(characters.substr(n, 1)) : std::string();
}

}  // namespace

ITCountdownTimeView::ITCountdownTimeView(const Rect& frame) : plat::View(frame) {
  // The pointers and names line up by position, so the loop writes each new label into its own
  // member.
  std::shared_ptr<plat::Label>* boxes[] = {&dayfirstLabel,     &daysecondLabel,    &hoursfirstLabel,
                                           &hourssecondLabel,  &minutesfirstLabel, &minutessecondLabel,
                                           &secondsfirstLabel, &secondssecondLabel};
  const char* names[] = {"dayfirstLabel",     "daysecondLabel",     "hoursfirstLabel",   "hourssecondLabel",
                         "minutesfirstLabel", "minutessecondLabel", "secondsfirstLabel", "secondssecondLabel"};
  double x = 0;
  for (int i = 0; i < 8; ++i) {
    auto label = plat::makeView<plat::Label>(names[i], Rect(x, 0, kBox, kBox + 6));
    label->setTextAlignment(plat::TextAlignment::Center);
    label->layer().setCornerRadius(3);
    label->setClipsToBounds(true);
    addSubview(label);
    *boxes[i] = label;
    // An odd i ends a pair, so the next box starts after kUnitGap instead of kGap: boxes sit at x
    // = 0, 24, 66, 90, 132, and so on.
    x += kBox + (i % 2 ? kUnitGap : kGap);
  }
}

std::shared_ptr<ITCountdownTimeView> ITCountdownTimeView::countdownTime() {
  // The width is four pairs of box, inner gap and outer gap: 4 × (40 + 4 + 22) = 264. The height
  // 26 matches the boxes' kBox + 6.
  return plat::makeView<ITCountdownTimeView>("countdownTimeView", Rect(0, 0, 4 * (2 * kBox + kGap + kUnitGap), 26));
}

void ITCountdownTimeView::showTimeDateWithdayfirst(const std::string& days, const std::string& hours,
                                                   const std::string& minutes, const std::string& seconds) {
  const std::pair<const std::string*, plat::Label*> units[] = {
      {&days, dayfirstLabel.get()},        {&days, daysecondLabel.get()},       {&hours, hoursfirstLabel.get()},
      {&hours, hourssecondLabel.get()},    {&minutes, minutesfirstLabel.get()}, {&minutes, minutessecondLabel.get()},
      {&seconds, secondsfirstLabel.get()}, {&seconds, secondssecondLabel.get()}};
  // i % 2 picks character 0 for the first box of each pair and character 1 for the second.
  for (size_t i = 0; i < 8; ++i) units[i].second->setText(characterAt(*units[i].first, i % 2));
}
