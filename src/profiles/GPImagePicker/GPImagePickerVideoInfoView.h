#pragma once
// The bar along the bottom of a video's thumbnail: a camera mark and the video's length. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class GPImagePickerVideoInfoView : public plat::View {
 public:
  explicit GPImagePickerVideoInfoView(const plat::Rect& frame);

  double duration() const { return duration_; }
  // Whole seconds as "m:ss" below an hour, "h:mm:ss" below 60 hours; any other length leaves the text as it was.
  void setDuration(double duration);
  // The text for a length, or nothing when the length is out of range.
  static std::optional<std::string> durationText(double duration);

  std::shared_ptr<plat::Label> durationLabel;

  void layoutSubviews() override;

 private:
  double duration_ = 0;
  std::shared_ptr<plat::ImageView> icon_;
};
