#pragma once
// The placeholder of a detail page with nothing to show or whose request failed: an empty part (picture and text)
// and an error part with a retry button. Starts hidden. Main thread only.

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

class ITDetailsEmptyViewDelegate {
 public:
  virtual ~ITDetailsEmptyViewDelegate() = default;
  virtual void retry() {}
  virtual bool hasRetry() const { return false; }
  virtual void retryWithTag(int tag) { (void)tag; }
  virtual bool hasRetryWithTag() const { return false; }
};

class ITDetailsEmptyView : public plat::View {
 public:
  ITDetailsEmptyView();
  explicit ITDetailsEmptyView(const plat::Rect& frame);

  static std::shared_ptr<ITDetailsEmptyView> initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                const std::string& key);

  void showEmptyView();
  void showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key);
  void showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate> delegate);
  void showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate> delegate, int tag);
  void hiddenAllView();
  void setHidden(bool hidden) override;
  void retrySender();

  std::shared_ptr<plat::View> emptyView;
  std::shared_ptr<plat::ImageView> emptyImageView;
  std::shared_ptr<plat::Label> emptyLabel;
  std::shared_ptr<plat::View> errorView;
  std::shared_ptr<plat::Button> retryBtn;
  plat::WeakRef<ITDetailsEmptyViewDelegate> delegate;
  int tag = 0;

 private:
  void build();
};
