#pragma once
// A row of dots, one per page, the current one marked; a tap on either side moves one page and sends
// value-changed. Dots may be drawn with pattern colours (images). Main thread only.

#include <optional>

#include "platform/ui/Control.h"

namespace plat {

class PageControl : public Control {
 public:
  PageControl() = default;
  explicit PageControl(const Rect& frame) : Control(frame) {}

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int n);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool on) { hidesForSinglePage_ = on; }
  std::optional<Color> pageIndicatorTintColor() const { return dotColor_; }
  void setPageIndicatorTintColor(std::optional<Color> c);
  std::optional<Color> currentPageIndicatorTintColor() const { return currentColor_; }
  void setCurrentPageIndicatorTintColor(std::optional<Color> c);

  void touchesEnded(const Touches& touches) override;
  void drawRect(GraphicsContext& context, const Rect& rect) override;
  std::string describeDetails() const override;

 private:
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  std::optional<Color> dotColor_, currentColor_;
};

}  // namespace plat
