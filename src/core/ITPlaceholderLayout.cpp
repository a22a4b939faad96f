/*
 * Builds the shared placeholder layout into a given view: an empty part and an error part, both
 * screen-sized and stretching with the view. Each part's picture is centred a quarter of the way
 * down, with its text and the retry button below it. build returns the parts so that the caller
 * can keep and change them, and matchSuperviewBackground recolours them later.
 */
#include "core/ITPlaceholderLayout.h"

#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace ITPlaceholderLayout {

Parts build(plat::View& owner, std::function<void()> retry) {
  plat::Rect bounds = plat::Screen::current().bounds();
  owner.setFrame(bounds);
  owner.setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  const uint32_t fill = plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight;
  double width = bounds.width();
  // On a 375 by 667 screen, the picture starts at y 166.75 and x 127.5. The text starts at y
  // 296.75 and is 335 wide, and the retry button starts at y 346.75.
  double pictureTop = bounds.height() / 4;

  Parts parts;
  parts.emptyView = plat::makeView<plat::View>("emptyView", bounds);
  parts.emptyView->setAutoresizingMask(fill);
  // The empty part gets no picture or text here; the placeholder's setEmptyContent fills them in
  // later.
  parts.emptyImageView =
      plat::makeView<plat::ImageView>("emptyImageView", plat::Rect((width - 120) / 2, pictureTop, 120, 120));
  parts.emptyImageView->setContentMode(plat::ContentMode::ScaleAspectFit);
  parts.emptyLabel = plat::makeView<plat::Label>("emptyLabel", plat::Rect(20, pictureTop + 130, width - 40, 40));
  parts.emptyLabel->setFont(plat::Font::system(15));
  parts.emptyLabel->setTextColor(plat::Color::rgb(153, 153, 153));
  parts.emptyLabel->setTextAlignment(plat::TextAlignment::Center);
  parts.emptyLabel->setNumberOfLines(2);
  parts.emptyView->addSubview(parts.emptyImageView);
  parts.emptyView->addSubview(parts.emptyLabel);

  parts.errorView = plat::makeView<plat::View>("errorView", bounds);
  parts.errorView->setAutoresizingMask(fill);
  auto errorImage =
      plat::makeView<plat::ImageView>("errorImageView", plat::Rect((width - 120) / 2, pictureTop, 120, 120));
  errorImage->setImage(plat::Image::named("pro_icon_error"));
  errorImage->setContentMode(plat::ContentMode::ScaleAspectFit);
  auto errorLabel = plat::makeView<plat::Label>("errorLabel", plat::Rect(20, pictureTop + 130, width - 40, 40));
  errorLabel->setFont(plat::Font::system(15));
  errorLabel->setTextColor(plat::Color::rgb(153, 153, 153));
  errorLabel->setTextAlignment(plat::TextAlignment::Center);
  errorLabel->setText(plat::localized("view_load_error_label"));
  parts.retryBtn = plat::makeView<plat::Button>("retryBtn", plat::Rect((width - 120) / 2, pictureTop + 180, 120, 36));
  parts.retryBtn->setTitle(plat::localized("view_retry_label"));
  parts.retryBtn->setTitleColor(plat::Color::rgb(0, 139, 246));
  parts.retryBtn->layer().setBorderWidth(1);
  parts.retryBtn->layer().setBorderColor(plat::Color::rgb(0, 139, 246));
  parts.retryBtn->layer().setCornerRadius(4);
  // The retry callback is moved into the action, which calls it on each tap inside the button.
  parts.retryBtn->addTarget([retry = std::move(retry)](plat::Control&) { retry(); }, plat::kControlEventTouchUpInside);
  parts.errorView->addSubview(errorImage);
  parts.errorView->addSubview(errorLabel);
  parts.errorView->addSubview(parts.retryBtn);

  owner.addSubview(parts.emptyView);
  owner.addSubview(parts.errorView);
  // The placeholder starts hidden until its owner shows one of the parts.
  owner.setHidden(true);
  return parts;
}

void matchSuperviewBackground(const plat::View& owner, const Parts& parts) {
  // With no superview the colour stays empty, and that empty value is given to both parts.
  std::optional<plat::Color> color;
  if (owner.superview()) color = owner.superview()->backgroundColor();
  if (parts.emptyView) parts.emptyView->setBackgroundColor(color);
  if (parts.errorView) parts.errorView->setBackgroundColor(color);
}

}  // namespace ITPlaceholderLayout
