#pragma once
// The full-screen image browser: one page per picture side by side in a paging scroller, pages made as they come
// into view and kept for reuse (at most two spare), neighbours fetched ahead, a page label, an optional selection
// box and delete button, a long-press sheet that saves the picture to the photo album, and opening and closing
// animations from and onto the thumbnails. It lives in the application's first window from show() until it has
// closed; each opening makes a new browser. Its downloads are its own: closing cancels them and nobody else's.
// Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/STDImage.h"
#include "platform/standins/imageloader/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"

namespace plat {
class Button;
class Control;
class Label;
class GestureRecognizer;
}  // namespace plat
class STDScrollView;
class STDImageBrowser;

class STDImageBrowserDelegate {
 public:
  virtual ~STDImageBrowserDelegate() = default;
  virtual void STDImageBrowserWillHide(STDImageBrowser& /*browser*/) {}
};

class STDImageBrowser : public plat::View, public plat::ScrollViewDelegate, public plat::ActionSheetDelegate {
 public:
  // Given the browser, so that the page that deleted its picture can take the page out of it too.
  using DeleteAction = std::function<void(STDImageBrowser& browser, plat::Control& deleteButton)>;

  STDImageBrowser(std::vector<std::shared_ptr<STDImage>> images, int curIndex, bool showSelect);
  // With a delete button across the top whose tag always holds the current page index.
  STDImageBrowser(std::vector<std::shared_ptr<STDImage>> images, int curIndex, bool showSelect, DeleteAction action);
  ~STDImageBrowser() override;

  const std::vector<std::shared_ptr<STDImage>>& imageArray() const { return imageArray_; }
  std::weak_ptr<STDImageBrowserDelegate> delegate;

  void show();
  void hide(plat::GestureRecognizer& tap);
  void hide();
  // Takes the picture out: the browser shows the one that comes into its place (the one before it when it was the
  // last), numbered among those left, or closes when none is left.
  void removeImageAtIndex(int index);

  int currentPage() const { return currentPage_; }
  int totalPages() const { return static_cast<int>(imageArray_.size()); }
  plat::ScrollView& outerScroller() const { return *scroller_; }
  plat::Label& pageLabel() const { return *pageLabel_; }
  plat::Button* selectButton() const { return selectButton_.get(); }
  plat::Button* deleteButton() const { return deleteButton_.get(); }
  // The page of that index while it is on screen, else null.
  STDScrollView* pageAt(int index) const;
  size_t visiblePageCount() const { return visiblePages_.size(); }
  size_t reusablePageCount() const { return reusablePages_.size(); }

  void scrollViewDidScroll(plat::ScrollView& sv) override;
  void clickedButtonAtIndex(plat::ActionSheet& sheet, int index) override;

  static constexpr double kPadding = 20;
  static constexpr int kPageTagBase = 10000;
  static constexpr size_t kMaxReusablePages = 2;

 private:
  void build();
  void showPages();
  void showPage(int index);
  void updateCurrentPage();
  void longPressed(plat::GestureRecognizer& press);
  void selectTapped();
  void removeFromWindow();
  double pageWidth() const;

  std::vector<std::shared_ptr<STDImage>> imageArray_;
  int currentPage_;
  bool showSelect_;
  DeleteAction deleteAction_;
  std::shared_ptr<plat::ScrollView> scroller_;
  std::shared_ptr<plat::Label> pageLabel_;
  std::shared_ptr<plat::Button> selectButton_;
  std::shared_ptr<plat::Button> deleteButton_;
  std::vector<std::shared_ptr<STDScrollView>> visiblePages_;
  std::vector<std::shared_ptr<STDScrollView>> reusablePages_;
  bool statusBarHidden_ = false;
  bool firstPageFlag_ = true;
  plat::ImageLoadOwner owner_;
};
