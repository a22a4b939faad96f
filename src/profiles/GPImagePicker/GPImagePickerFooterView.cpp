/*
 * Fills the footer with one centred, grey, 20-point label that resizes with the view; callers set
 * its text.
 */
#include "profiles/GPImagePicker/GPImagePickerFooterView.h"

#include "platform/ui/Label.h"

GPImagePickerFooterView::GPImagePickerFooterView(const plat::Rect& frame) : plat::View(frame) {
  titleLabel = plat::makeView<plat::Label>("footerTitleLabel", bounds());
  titleLabel->setFont(plat::Font::system(20));
  titleLabel->setTextAlignment(plat::TextAlignment::Center);
  titleLabel->setTextColor(plat::Color(0.502, 0.533, 0.58, 1));
  titleLabel->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  addSubview(titleLabel);
}
