#pragma once
// The content of the nearby map's callout: the publisher's picture and name, the entry's state and the button that
// opens the entry, which carries the entry's id, kind and person flag. Main thread only.

#include <memory>

#include "places/ITPointAnnotation.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

class ITBaseButton;

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITMaptitleTooltip : public plat::View {
 public:
  ITMaptitleTooltip();
  static std::shared_ptr<ITMaptitleTooltip> titleTooltip();
  void maptitleToolitipWithDict(const ITCalloutInfo& info);
  void addTargets(plat::Control::Action action, const void* owner);

  std::shared_ptr<plat::ImageView> titleTooltipImage;
  std::shared_ptr<plat::Label> titleTooltipName;
  std::shared_ptr<plat::Label> titleTooltipStatus;
  std::shared_ptr<ITBaseButton> titleTooltipButton;
};
