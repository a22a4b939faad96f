#pragma once
// The content of the meeting-place picker's callout: the merchant's logo, name, distance and stars, and the button
// that chooses it ("已选" when it is the chosen one), which carries the merchant's id and the person flag. Main
// thread only.

#include <memory>

#include "places/ITPointAnnotation.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

class ITBaseButton;

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITmerchantMaptitlTooltip : public plat::View {
 public:
  ITmerchantMaptitlTooltip();
  static std::shared_ptr<ITmerchantMaptitlTooltip> titleTooltip();
  void maptitleToolitipWithDict(const ITCalloutInfo& info);
  void addTargets(plat::Control::Action action, const void* owner);

  std::shared_ptr<plat::ImageView> titleTooltipmerchantImage;
  std::shared_ptr<plat::Label> titleTooltipmerchantName;
  std::shared_ptr<plat::Label> titleTooltipmerchantdistance;
  std::shared_ptr<plat::View> titleTooltipmerchantgrade;
  std::shared_ptr<ITBaseButton> titleTooltipmerchantButton;
};
