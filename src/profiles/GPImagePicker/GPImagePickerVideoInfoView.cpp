/*
 * A translucent dark bar with a video icon on the left and a right-aligned duration label filling
 * the rest. Layout uses fixed insets recomputed from the bounds. setDuration stores the length and
 * formats it through durationText, keeping the old text when the length is out of range.
 */
#include "profiles/GPImagePicker/GPImagePickerVideoInfoView.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

GPImagePickerVideoInfoView::GPImagePickerVideoInfoView(const plat::Rect& frame) : plat::View(frame) {
  setBackgroundColor(plat::Color(0, 0, 0, 0.65));
  icon_ = std::make_shared<plat::ImageView>();
  icon_->setImage(plat::Image::named("video"));
  addSubview(icon_);
  durationLabel = plat::makeView<plat::Label>("durationLabel");
  durationLabel->setBackgroundColor(plat::Color::clear());
  durationLabel->setTextAlignment(plat::TextAlignment::Right);
  durationLabel->setTextColor(plat::Color::whiteColor());
  durationLabel->setFont(plat::Font::bold(12));
  addSubview(durationLabel);
  // Laid out once here so the subviews have frames before any layout pass.
  layoutSubviews();
}

void GPImagePickerVideoInfoView::layoutSubviews() {
  const double w = bounds().width(), h = bounds().height();
  // The icon is 14×8, 6 points from the left and centred vertically; the label starts 26 points in
  // and stops 6 short of the right edge.
  icon_->setFrame(plat::Rect(6, (h - 8) / 2, 14, 8));
  durationLabel->setFrame(plat::Rect(26, 0, w - 26 - 6, h));
}

std::optional<std::string> GPImagePickerVideoInfoView::durationText(double duration) {
  char text[32];
  // Fractions are dropped: 59.9 seconds shows as 0:59.
  const long whole = static_cast<long>(duration);
  if (duration >= 0 && duration < 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  } else if (duration >= 3600 && duration < 216000) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, (whole % 3600) / 60, whole % 60);
  } else {
    // Negatives, NaN and 60 hours or more all fail both ranges and end here.
    return std::nullopt;
  }
  return std::string(text);
}

void GPImagePickerVideoInfoView::setDuration(double duration) {
  duration_ = duration;
  if (auto text = durationText(duration)) durationLabel->setText(*text);
}
