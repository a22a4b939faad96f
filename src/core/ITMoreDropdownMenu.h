#pragma once
// The more menu of the salon pages: the drop-down panel drawn in a speech-bubble image, its content 10 points
// below the bubble's top, hanging 25 points below the more button and a little to its left. Main thread only.

#include <memory>

#include "core/ITDropdownMenu.h"

class ITMoreDropdownMenu;

class ITMoreDropdownMenuDelegate {
 public:
  virtual ~ITMoreDropdownMenuDelegate() = default;
  virtual void moreDropdownMenuDidShow(ITMoreDropdownMenu& /*menu*/) {}
  virtual void moreDropdownMenuDidDismiss(ITMoreDropdownMenu& /*menu*/) {}
};

class ITMoreDropdownMenu : public ITDropdownPanel {
 public:
  static std::shared_ptr<ITMoreDropdownMenu> menu();
  std::weak_ptr<ITMoreDropdownMenuDelegate> delegate;

 protected:
  std::shared_ptr<const plat::Image> containerImage() const override;
  plat::Point contentOrigin() const override { return {0, 10}; }
  double containerWidthBeyondContent() const override { return 0; }
  plat::Rect containerFrame(const plat::Rect& container, const plat::Rect& anchor) const override;
  void notifyShown() override;
  void notifyDismissed() override;
};
