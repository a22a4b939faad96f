#pragma once
// The placeholder of a list with nothing to show or whose request failed: an empty part (picture and text, which
// also reports a tap) and an error part with a retry button. Starts hidden; the page shows one part or hides it.
// Main thread only.

#include <memory>
#include <string>

#include "core/ITPlaceholderView.h"

class ITEmptyAndErrorViewDelegate {
 public:
  virtual ~ITEmptyAndErrorViewDelegate() = default;
  virtual void retry() {}
  virtual bool hasRetry() const { return false; }
  virtual void retryWithTag(int /*tag*/) {}
  virtual bool hasRetryWithTag() const { return false; }
  virtual void emtpyRetryWithTag(int /*tag*/) {}
};

extern template class ITPlaceholderView<ITEmptyAndErrorViewDelegate>;

class ITEmptyAndErrorView : public ITPlaceholderView<ITEmptyAndErrorViewDelegate> {
 public:
  ITEmptyAndErrorView();
  // The frame is not used: the view keeps its own.
  explicit ITEmptyAndErrorView(const plat::Rect& frame);

  static std::shared_ptr<ITEmptyAndErrorView> initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                 const std::string& key);

  void showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key, int tag,
                              plat::WeakRef<ITEmptyAndErrorViewDelegate> delegate);
  void setupEmtpyClick();
  void emtpyRetry();
};
