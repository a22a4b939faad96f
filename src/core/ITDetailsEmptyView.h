#pragma once
// The placeholder of a detail page with nothing to show or whose request failed: an empty part (picture and text)
// and an error part with a retry button. Starts hidden. Main thread only.

#include <memory>
#include <string>

#include "core/ITPlaceholderView.h"

class ITDetailsEmptyViewDelegate {
 public:
  virtual ~ITDetailsEmptyViewDelegate() = default;
  virtual void retry() {}
  virtual bool hasRetry() const { return false; }
  virtual void retryWithTag(int /*tag*/) {}
  virtual bool hasRetryWithTag() const { return false; }
};

extern template class ITPlaceholderView<ITDetailsEmptyViewDelegate>;

class ITDetailsEmptyView : public ITPlaceholderView<ITDetailsEmptyViewDelegate> {
 public:
  ITDetailsEmptyView();
  explicit ITDetailsEmptyView(const plat::Rect& frame);

  static std::shared_ptr<ITDetailsEmptyView> initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                const std::string& key);

  using ITPlaceholderView::showEmptyViewWithImage;
};
