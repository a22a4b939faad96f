/*
 * Both constructors give the view a 1-point light grey border through the shared applyBorder
 * helper.
 */
#include "core/ITBaseborderView.h"

namespace {

void applyBorder(plat::View& view) {
  view.layer().setBorderWidth(1);
  view.layer().setBorderColor(plat::Color::rgb(236, 236, 236));
}

}  // namespace

ITBaseborderView::ITBaseborderView() { applyBorder(*this); }

ITBaseborderView::ITBaseborderView(const plat::Rect& frame) : plat::View(frame) { applyBorder(*this); }
