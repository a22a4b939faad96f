/*
 * The corner radius is taken from the height at the moment the view is about to enter a window, so
 * a later size change keeps the old rounding until the view enters a window again.
 */
#include "core/ITRoundImageView.h"

void ITRoundImageView::willMoveToWindow(plat::Window* newWindow) {
  plat::ImageView::willMoveToWindow(newWindow);
  setContentMode(plat::ContentMode::ScaleAspectFill);
  setClipsToBounds(true);
  layer().setCornerRadius(bounds().height() / 2);
  layer().setBorderColor(plat::Color::gray());
}
