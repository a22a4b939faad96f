/*
 * Lays out a fixed 230 by 120 callout, fills it from a pin's callout texts and hands the choose
 * button's taps to an action the caller gives. The button keeps the merchant's id and the person
 * flag, so the action can read them off the sender.
 */
#include "places/ITmerchantMaptitlTooltip.h"

#include "core/ITBaseButton.h"
#include "core/ITStringUtil.h"
#include "net/ITHttpImage.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using plat::Rect;

// The size matches the 230 by 120 callout view that hosts it, and the parts use absolute frames,
// so moving one means checking the others.
ITmerchantMaptitlTooltip::ITmerchantMaptitlTooltip() : plat::View(Rect(0, 0, 230, 120)) {
  titleTooltipmerchantImage = plat::makeView<plat::ImageView>("titleTooltipmerchantImage", Rect(8, 8, 60, 60));
  titleTooltipmerchantName = plat::makeView<plat::Label>("titleTooltipmerchantName", Rect(74, 8, 150, 20));
  titleTooltipmerchantdistance = plat::makeView<plat::Label>("titleTooltipmerchantdistance", Rect(74, 32, 150, 18));
  titleTooltipmerchantgrade = plat::makeView<plat::View>("titleTooltipmerchantgrade", Rect(74, 54, 100, 14));
  titleTooltipmerchantButton = plat::makeView<ITBaseButton>("titleTooltipmerchantButton", Rect(74, 78, 80, 30));
  titleTooltipmerchantButton->setTitleColor(plat::Color::black());
  addSubview(titleTooltipmerchantImage);
  addSubview(titleTooltipmerchantName);
  addSubview(titleTooltipmerchantdistance);
  addSubview(titleTooltipmerchantgrade);
  addSubview(titleTooltipmerchantButton);
}

std::shared_ptr<ITmerchantMaptitlTooltip> ITmerchantMaptitlTooltip::titleTooltip() {
  auto tooltip = plat::makeView<ITmerchantMaptitlTooltip>("titleTooltip");
  // With no autoresizing, the content keeps its fixed frame whatever its host does.
  tooltip->setAutoresizingMask(plat::kAutoresizingNone);
  return tooltip;
}

void ITmerchantMaptitlTooltip::maptitleToolitipWithDict(const ITCalloutInfo& info) {
  titleTooltipmerchantName->setText(calloutValue(info, "titleTooltipName"));
  titleTooltipmerchantdistance->setText("距离" +
                                        ITStringUtil::setBtndistance(calloutValue(info, "titleTooltipdistance")));
  // Only the exact text "1" counts as chosen; a missing key gives an empty value and the "选择"
  // state.
  const bool chosen = calloutValue(info, "selectBools") == "1";
  titleTooltipmerchantButton->setTitle(std::string(chosen ? "已选" : "选择"));
  titleTooltipmerchantButton->setBackgroundImage(
      plat::Image::named(chosen ? "icon_btn3_highlight" : "icon_btn3_normal"));
  titleTooltipmerchantButton->btnID = calloutValue(info, "titleTooltipId");
  titleTooltipmerchantButton->indicate = calloutValue(info, "isUser");
  const std::string image = calloutValue(info, "titleTooltipImage");
  // A person's portrait and a merchant's logo come from different image URLs, picked by whether
  // isUser is "1".
  const std::string url = calloutValue(info, "isUser") == "1" ? ITHttpImage::getImageUrlByFileName(image, 1)
                                                              : ITHttpImage::getImageSellersizeFileName(image);
  ITHttpImage::downloadImageUrl(url, plat::Image::named("keepan_icon_shop"), titleTooltipmerchantImage);
  // An empty sellerScore still shows zero stars.
  ITScoreStarsView::fill(*titleTooltipmerchantgrade, calloutValue(info, "sellerScore"), true);
}

// Each call adds a target for touch-up-inside on the button, registered under owner.
void ITmerchantMaptitlTooltip::addTargets(plat::Control::Action action, const void* owner) {
  titleTooltipmerchantButton->addTarget(std::move(action), plat::kControlEventTouchUpInside, owner);
}
