#pragma once
// What the list placeholder and the detail placeholder share: an empty part (picture and text) and an error part
// with a retry button, which hands the retry to the delegate, with the tag when the delegate wants it. Starts
// hidden; the page shows one part or hides it. Each placeholder names its own delegate type. Main thread only.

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

template <class Delegate>
class ITPlaceholderView : public plat::View {
 public:
  ITPlaceholderView();
  // The frame is not used: the view keeps its own.
  explicit ITPlaceholderView(const plat::Rect& frame);

  void showEmptyView();
  void showErrorView(plat::WeakRef<Delegate> delegate);
  void showErrorView(plat::WeakRef<Delegate> delegate, int tag);
  void hiddenAllView();
  void setHidden(bool hidden) override;
  void retrySender();

  std::shared_ptr<plat::View> emptyView;
  std::shared_ptr<plat::ImageView> emptyImageView;
  std::shared_ptr<plat::Label> emptyLabel;
  std::shared_ptr<plat::View> errorView;
  std::shared_ptr<plat::Button> retryBtn;
  plat::WeakRef<Delegate> delegate;
  // Handed back with the retry, so one page can tell several placeholders apart (not the view's own tag).
  int tag = 0;

 protected:
  // Puts the picture and the localized text of `key` into the empty part.
  void setEmptyContent(std::shared_ptr<const plat::Image> image, const std::string& key);
  void showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key);

 private:
  void build();
};
