#pragma once
// The placeholder of a list with nothing to show or whose request failed: an empty part (picture and text, which
// also reports a tap) and an error part with a retry button. Starts hidden; the page shows one part or hides it.
// Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace plat

class ITEmptyAndErrorViewDelegate {
 public:
  virtual ~ITEmptyAndErrorViewDelegate() = default;
  virtual void retry() {}
  virtual bool hasRetry() const { return false; }
  virtual void retryWithTag(int tag) { (void)tag; }
  virtual bool hasRetryWithTag() const { return false; }
  virtual void emtpyRetryWithTag(int tag) { (void)tag; }
};

class ITEmptyAndErrorView : public plat::View {
 public:
  ITEmptyAndErrorView();
  // The frame is not used: the view keeps its own.
  explicit ITEmptyAndErrorView(const plat::Rect& frame);

  static std::shared_ptr<ITEmptyAndErrorView> initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                 const std::string& key);

  void showEmptyView();
  void showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key, int tag,
                              plat::WeakRef<ITEmptyAndErrorViewDelegate> delegate);
  void showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate> delegate);
  void showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate> delegate, int tag);
  void hiddenAllView();
  void setHidden(bool hidden) override;
  void retrySender();
  void setupEmtpyClick();
  void emtpyRetry();

  std::shared_ptr<plat::View> emptyView;
  std::shared_ptr<plat::ImageView> emptyImageView;
  std::shared_ptr<plat::Label> emptyLabel;
  std::shared_ptr<plat::View> errorView;
  std::shared_ptr<plat::Button> retryBtn;
  plat::WeakRef<ITEmptyAndErrorViewDelegate> delegate;
  // Handed back with the retry, so one page can tell several placeholders apart (not the view's own tag).
  int tag = 0;

 private:
  void build();
};
