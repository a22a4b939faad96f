/*
 * Builds the nearby map's callout content at a fixed 230 by 70 points and fills it from one pin's
 * callout info. titleTooltip is the factory to use, since it also turns autoresizing off.
 * maptitleToolitipWithDict copies the values into the two labels and onto the button's own fields,
 * so the button carries the entry's id, kind and flags to whatever action addTargets attaches. The
 * picture is requested last and shows the default user icon until it arrives.
 */
#include "places/ITMaptitleTooltip.h"

#include "core/ITBaseButton.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using plat::Rect;

// The frames fit the 230 by 70 bounds: picture 8 to 58 across, labels 64 to 164, button 168 to
// 224, leaving 6 points on the right.
ITMaptitleTooltip::ITMaptitleTooltip() : plat::View(Rect(0, 0, 230, 70)) {
  titleTooltipImage = plat::makeView<plat::ImageView>("titleTooltipImage", Rect(8, 8, 50, 50));
  titleTooltipName = plat::makeView<plat::Label>("titleTooltipName", Rect(64, 8, 100, 20));
  titleTooltipStatus = plat::makeView<plat::Label>("titleTooltipStatus", Rect(64, 34, 100, 20));
  titleTooltipButton = plat::makeView<ITBaseButton>("titleTooltipButton", Rect(168, 20, 56, 30));
  titleTooltipButton->setTitle(std::string("查看"));
  titleTooltipButton->setTitleColor(plat::Color::black());
  addSubview(titleTooltipImage);
  addSubview(titleTooltipName);
  addSubview(titleTooltipStatus);
  addSubview(titleTooltipButton);
}

std::shared_ptr<ITMaptitleTooltip> ITMaptitleTooltip::titleTooltip() {
  auto tooltip = plat::makeView<ITMaptitleTooltip>("titleTooltip");
  // No autoresizing keeps the callout at its own 230 by 70 size when its parent changes size.
  tooltip->setAutoresizingMask(plat::kAutoresizingNone);
  return tooltip;
}

void ITMaptitleTooltip::maptitleToolitipWithDict(const ITCalloutInfo& info) {
  titleTooltipName->setText(calloutValue(info, "titleTooltipName"));
  titleTooltipStatus->setText(calloutValue(info, "titleTooltipStatus"));
  titleTooltipButton->btnID = calloutValue(info, "titleTooltipId");
  titleTooltipButton->indicate = calloutValue(info, "isUser");
  titleTooltipButton->type = calloutValue(info, "inviteType");
  const std::string bidding = calloutValue(info, "allowBidding");
  // Only the exact texts "1" and "true" set the flag; any other value, such as "0" or "yes",
  // leaves it false.
  titleTooltipButton->isContentRect = bidding == "1" || bidding == "true";
  // Every pin hands in the publisher's portrait, so every callout shows it as a user picture.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(calloutValue(info, "titleTooltipImage"), 1),
                                plat::Image::named("icon_user_man"), titleTooltipImage);
}

void ITMaptitleTooltip::addTargets(plat::Control::Action action, const void* owner) {
  // Only touch-up-inside fires the action, so a touch that is dragged off the button before
  // release does not.
  titleTooltipButton->addTarget(std::move(action), plat::kControlEventTouchUpInside, owner);
}
