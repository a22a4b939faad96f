#pragma once
// The ring-shaped progress indicator of the image browser's pages: a track disc with a sector growing clockwise
// from twelve o'clock, its ends capped with dots, and the middle cleared so that a ring 0.3 r wide remains.
// Main thread only.

#include "platform/ui/View.h"

class STDProgressView : public plat::View {
 public:
  explicit STDProgressView(const plat::Rect& frame);

  float progress() const { return progress_; }
  // 0 is kept as 0.0001 so that the cap dots show from the start.
  void setProgress(float progress);
  plat::Color progressTintColor = plat::Color::whiteColor();
  plat::Color trackTintColor = plat::Color::white(239.0 / 255.0, 0.7);

  void drawRect(plat::GraphicsContext& context, const plat::Rect& rect) override;

 private:
  float progress_ = 0.0001f;
};
