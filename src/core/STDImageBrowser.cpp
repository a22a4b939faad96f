/*
 * Runs the browser's paging. show() adds the browser to the first window, builds its views and
 * fades the background in. Each scroll then recycles the pages that left the screen and makes the
 * ones that came into view. It also moves currentPage_ by at most one page per call and refreshes
 * the label, the selection box and the delete tag from it. Pages come from a pool of at most
 * kMaxReusablePages and load their own pictures, while the browser prefetches neighbours under its
 * owner_ token. hide() closes through the current page's animation, and removeFromWindow() then
 * cancels that token's loads and drops the memory-warning observer.
 */
#include "core/STDImageBrowser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "core/STDScrollView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/standins/imageloader/ImageCache.h"
#include "platform/standins/photos/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MemoryWarning.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

using plat::Rect;

namespace {

constexpr auto kOpenAnimation = std::chrono::milliseconds(300);
constexpr const char* kSaveToAlbum = "保存到相册";
constexpr const char* kSaveToFolder = "保存到文件夹";
constexpr const char* kCancel = "取消";
constexpr auto kPrefetchOptions = plat::ImageLoadOptions::RetryFailed | plat::ImageLoadOptions::LowPriority;

}  // namespace

STDImageBrowser::STDImageBrowser(std::vector<std::shared_ptr<STDImage>> images, int curIndex, bool showSelect)
    : STDImageBrowser(std::move(images), curIndex, showSelect, nullptr) {}

// Each browser gets a fresh owner, so cancelAll in removeFromWindow reaches only this browser's
// loads and prefetches.
STDImageBrowser::STDImageBrowser(std::vector<std::shared_ptr<STDImage>> images, int curIndex, bool showSelect,
                                 DeleteAction action)
    : imageArray_(std::move(images)),
      currentPage_(curIndex),
      showSelect_(showSelect),
      deleteAction_(std::move(action)),
      owner_(plat::ImageLoader::newOwner()) {}

STDImageBrowser::~STDImageBrowser() {
  if (auto* app = plat::Application::currentOrNull()) app->notificationCenter().removeObserver(this);
}

// The scroller is kPadding wider than the screen, so one page step is the screen width plus the
// gap: 395 on a 375-wide screen.
double STDImageBrowser::pageWidth() const { return scroller_->frame().width(); }

void STDImageBrowser::build() {
  const plat::Size screen = plat::Screen::current().size();
  const double W = screen.width, H = screen.height;
  setFrame(Rect(0, 0, W, H));
  setBackgroundColor(plat::Color::clear());
  auto me = self<STDImageBrowser>();

  // The extra kPadding on the right leaves a gap between pages, and each paging stop still lines a
  // page up with the screen's left edge.
  scroller_ = plat::makeView<plat::ScrollView>("photoScrollView", Rect(0, 0, W + kPadding, H));
  scroller_->setPagingEnabled(true);
  scroller_->setBounces(true);
  scroller_->setShowsHorizontalScrollIndicator(false);
  scroller_->setShowsVerticalScrollIndicator(false);
  scroller_->setContentSize({totalPages() * (W + kPadding), 0});
  scroller_->setDelegate(
      plat::WeakRef<plat::ScrollViewDelegate>(std::static_pointer_cast<plat::ScrollViewDelegate>(me)));
  addSubview(scroller_);

  auto press = std::make_shared<plat::LongPressGestureRecognizer>();
  press->addTarget(me, &STDImageBrowser::longPressed);
  addGestureRecognizer(press);

  pageLabel_ = plat::makeView<plat::Label>("indexLabel", Rect(0, H - 20, W, 20));
  pageLabel_->setTextColor(plat::Color::whiteColor());
  pageLabel_->setFont(plat::Font::system(14));
  pageLabel_->setTextAlignment(plat::TextAlignment::Center);
  pageLabel_->setHidden(true);
  addSubview(pageLabel_);

  if (showSelect_) {
    selectButton_ = plat::makeView<plat::Button>("selectBtn", Rect(W - 80, 0, 80, 80));
    selectButton_->setImageEdgeInsets({30, 30, 30, 30});
    selectButton_->setImage(plat::Image::named("picture_uncheck_box.png"));
    selectButton_->setImage(plat::Image::named("picture_check_box.png"), plat::kControlStateSelected);
    selectButton_->addTarget(me, &STDImageBrowser::selectTapped, plat::kControlEventTouchUpInside);
    addSubview(selectButton_);
  }
  if (deleteAction_) {
    deleteButton_ = plat::makeView<plat::Button>("deleteBtn", Rect(0, 0, W, 50));
    deleteButton_->setBackgroundColor(plat::Color::black());
    deleteButton_->setImage(plat::Image::named("icon_delete_button"));
    deleteButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Right);
    deleteButton_->setImageEdgeInsets({0, 0, 0, 20});
    // The button's target holds the browser only weakly, so the button, which the browser holds,
    // does not keep the browser alive.
    std::weak_ptr<STDImageBrowser> weak = me;
    deleteButton_->addTarget(
        [weak](plat::Control& button) {
          if (auto browser = weak.lock()) browser->deleteAction_(*browser, button);
        },
        plat::kControlEventTouchUpInside);
    addSubview(deleteButton_);
  }
}

void STDImageBrowser::show() {
  auto windows = plat::UiApplication::shared().windows();
  if (windows.empty() || imageArray_.empty()) return;
  windows.front()->addSubview(shared_from_this());
  build();
  auto& app = plat::Application::current();
  // The observer empties only the shared loader's memory cache; removeFromWindow and the
  // destructor remove it.
  app.notificationCenter().addObserver(
      this, plat::kApplicationDidReceiveMemoryWarningNotification,
      [](const plat::Notification&) { plat::ImageLoader::shared().cache().clearMemory(); });

  const auto& current = imageArray_[static_cast<size_t>(currentPage_)];
  const auto duration = current->imageView.lock() ? kOpenAnimation : std::chrono::milliseconds(0);
  auto me = self<STDImageBrowser>();
  plat::View::animate(
      duration, [this] { setBackgroundColor(plat::Color::black()); },
      [me](bool) {
        me->pageLabel_->setHidden(false);
        auto& ui = plat::UiApplication::shared();
        // The status bar's state from before opening is kept so that hide() can restore it.
        me->statusBarHidden_ = ui.isStatusBarHidden();
        ui.setStatusBarHidden(true);
      });

  // At page 0 the offset is already zero, so the pages are laid out directly. For any other page
  // they come from scrollViewDidScroll, which the new offset is relied on to trigger. Either way
  // the first page made is the current one: at offset 2×395 the bounds span 790 to 1185, which is
  // page 2 alone.
  if (currentPage_ == 0) {
    showPages();
  } else {
    scroller_->setContentOffset({currentPage_ * pageWidth(), 0});
  }
  updateCurrentPage();
}

void STDImageBrowser::scrollViewDidScroll(plat::ScrollView&) {
  showPages();
  updateCurrentPage();
}

STDScrollView* STDImageBrowser::pageAt(int index) const {
  for (const auto& page : visiblePages_) {
    if (page->tag() == kPageTagBase + index) return page.get();
  }
  return nullptr;
}

void STDImageBrowser::showPages() {
  const Rect screen = plat::Screen::current().bounds();
  // A page whose window rectangle no longer meets the screen leaves the scroller; at most
  // kMaxReusablePages such pages are kept for reuse and the rest are dropped.
  for (auto it = visiblePages_.begin(); it != visiblePages_.end();) {
    auto page = *it;
    if (page->convertRect(page->bounds(), nullptr).intersects(screen)) {
      ++it;
      continue;
    }
    it = visiblePages_.erase(it);
    page->removeFromSuperview();
    if (reusablePages_.size() < kMaxReusablePages) reusablePages_.push_back(page);
  }
  // The pages the scroller's visible bounds overlap.
  const double pw = pageWidth();
  const Rect visible = scroller_->bounds();
  const int last = totalPages() - 1;
  // With a 395 step, bounds at rest on page 1 span 395 to 790 and give pages 1 to 1; half-way to
  // page 2 they span 592.5 to 987.5 and give pages 1 to 2. The clamps keep bounces past either end
  // within the pictures.
  const int from = std::clamp(static_cast<int>(std::floor(visible.minX() / pw)), 0, last);
  const int to = std::clamp(static_cast<int>(std::ceil(visible.maxX() / pw)) - 1, 0, last);
  for (int index = from; index <= to; ++index) {
    if (!pageAt(index)) showPage(index);
  }
}

void STDImageBrowser::showPage(int index) {
  std::shared_ptr<STDScrollView> page;
  // A reused page already has its closing tap, so only new pages get one.
  if (!reusablePages_.empty()) {
    page = reusablePages_.back();
    reusablePages_.pop_back();
  } else {
    page = std::make_shared<STDScrollView>(Rect(), owner_);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget(self<STDImageBrowser>(),
                   static_cast<void (STDImageBrowser::*)(plat::GestureRecognizer&)>(&STDImageBrowser::hide));
    page->addGestureRecognizer(tap);
  }
  const double pw = pageWidth();
  // Each page is one screen wide at its slot's left edge, which leaves the kPadding gap on its
  // right.
  page->setFrame(Rect(index * pw, 0, pw - kPadding, frame().height()));
  page->stdImg = imageArray_[static_cast<size_t>(index)];
  // Only the first page the browser ever makes opens from its thumbnail; every later page gets
  // false.
  page->isFirstPageShow = firstPageFlag_;
  firstPageFlag_ = false;
  page->setTag(kPageTagBase + index);
  // A tap on the picture closes the browser: the page is named by its picture's place, whichever page it was before.
  page->setIdentifier("photoPage" + std::to_string(index));
  visiblePages_.push_back(page);
  scroller_->addSubview(page);
  page->showImage();

  auto& loader = plat::ImageLoader::shared();
  // Remote neighbours on both sides are prefetched under owner_, so closing cancels them too;
  // local pictures and pictures without an address are skipped.
  for (int neighbour : {index - 1, index + 1}) {
    if (neighbour < 0 || neighbour >= totalPages()) continue;
    const auto& picture = imageArray_[static_cast<size_t>(neighbour)];
    if (!picture->isLocal && !picture->imageUrl.empty()) loader.prefetch(picture->imageUrl, kPrefetchOptions, owner_);
  }
}

void STDImageBrowser::updateCurrentPage() {
  // The offset is truncated to whole points, and currentPage_ moves only once the offset reaches a
  // full step past it. With a 395 step and page 2, the page becomes 3 at 1185 and 1 at 395. Each
  // scroll event calls this, so a swipe crosses the thresholds one at a time.
  const long offset = static_cast<long>(scroller_->contentOffset().x);
  const long width = static_cast<long>(pageWidth());
  if (offset >= (currentPage_ + 1) * width) {
    currentPage_ = std::min(currentPage_ + 1, totalPages() - 1);
  } else if (offset <= (currentPage_ - 1) * width) {
    currentPage_ = std::max(currentPage_ - 1, 0);
  }
  pageLabel_->setText(std::to_string(currentPage_ + 1) + "/" + std::to_string(totalPages()));
  // The box mirrors the current picture's select flag, which selectTapped writes.
  if (selectButton_) selectButton_->setSelected(imageArray_[static_cast<size_t>(currentPage_)]->select);
  if (deleteButton_) deleteButton_->setTag(currentPage_);
}

void STDImageBrowser::selectTapped() {
  selectButton_->setSelected(!selectButton_->isSelected());
  imageArray_[static_cast<size_t>(currentPage_)]->select = selectButton_->isSelected();
}

void STDImageBrowser::longPressed(plat::GestureRecognizer& press) {
  // Only the start of the press opens the sheet, so one long press gives one sheet, and only when
  // the current page has a picture loaded.
  if (press.state() != plat::GestureState::Began) return;
  STDScrollView* page = pageAt(currentPage_);
  if (!page || !page->bigImageView().image()) return;
  auto me = self<STDImageBrowser>();
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", plat::WeakRef<plat::ActionSheetDelegate>(std::static_pointer_cast<plat::ActionSheetDelegate>(me)), kCancel,
      std::nullopt, std::vector<std::string>{kSaveToAlbum, kSaveToFolder});
  sheet->showInView(this);
}

void STDImageBrowser::clickedButtonAtIndex(plat::ActionSheet& sheet, int index) {
  // The choice is matched by title, so only the album button acts; the page and its picture are
  // looked up again as they are now.
  if (sheet.buttonTitleAtIndex(index) != kSaveToAlbum) return;
  STDScrollView* page = pageAt(currentPage_);
  if (page && page->bigImageView().image()) plat::PhotoAlbum::shared().save(page->bigImageView().image());
}

void STDImageBrowser::removeImageAtIndex(int index) {
  if (index < 0 || index >= totalPages()) return;
  imageArray_.erase(imageArray_.begin() + index);
  // Removing a picture before the current one shifts the index back, so the same picture stays
  // current. Removing the current one leaves the index on the picture that moved in, or on the new
  // last one: with five pictures on page 4, removing 4 gives page 3.
  if (index < currentPage_) --currentPage_;
  currentPage_ = std::min(currentPage_, std::max(totalPages() - 1, 0));
  if (!scroller_) return;  // not shown yet
  // Every page on screen shows a picture by its old place: they all go, and the pages are made again.
  for (const auto& page : visiblePages_) {
    page->removeFromSuperview();
    if (reusablePages_.size() < kMaxReusablePages) reusablePages_.push_back(page);
  }
  visiblePages_.clear();
  // With nothing left, no page is on screen, so hide() goes straight to removeFromWindow without
  // the closing animation.
  if (imageArray_.empty()) return hide();
  scroller_->setContentSize({totalPages() * pageWidth(), 0});
  scroller_->setContentOffset({currentPage_ * pageWidth(), 0});
  showPages();
  updateCurrentPage();
}

void STDImageBrowser::hide(plat::GestureRecognizer&) { hide(); }

void STDImageBrowser::hide() {
  if (auto d = delegate.lock()) d->STDImageBrowserWillHide(*this);
  plat::UiApplication::shared().setStatusBarHidden(statusBarHidden_);
  pageLabel_->setHidden(true);
  if (selectButton_) selectButton_->setHidden(true);
  auto me = self<STDImageBrowser>();
  STDScrollView* page = pageAt(currentPage_);
  if (!page) return removeFromWindow();
  page->hide(
      showSelect_, [this] { setBackgroundColor(plat::Color::clear()); }, [me] { me->removeFromWindow(); });
}

void STDImageBrowser::removeFromWindow() {
  // Holds the browser through removeFromSuperview, which can release the window's reference taken
  // in show().
  auto self = shared_from_this();
  plat::ImageLoader::shared().cancelAll(owner_);
  plat::Application::current().notificationCenter().removeObserver(this);
  removeFromSuperview();
}
