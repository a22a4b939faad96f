/*
 * Loads and places one page's picture. showImage resets the zoom, uses the thumbnail's image and
 * display modes as a placeholder, cancels the page's previous download, and then takes the file
 * path or the network path. Both paths end in finishLoadingImage, which fits the picture to the
 * screen and sets it as the zoomable content. The browser can reuse a page while a download is
 * pending, so the download callbacks check stdImg before touching the page. Zooming recentres the
 * image view while it is smaller than the page.
 */
#include "core/STDScrollView.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "core/STDProgressView.h"
#include "platform/graphics/Image.h"
#include "platform/standins/imageloader/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

using plat::Rect;
using plat::Size;

namespace {

constexpr auto kAnimation = std::chrono::milliseconds(300);
constexpr double kRingSide = 40;

std::shared_ptr<const plat::Image> readLocalFile(const std::string& address) {
  constexpr std::string_view kFileScheme = "file://";
  std::string path = address.rfind(kFileScheme, 0) == 0 ? address.substr(kFileScheme.size()) : address;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return plat::Image::decode(bytes);
}

}  // namespace

STDScrollView::STDScrollView(const Rect& frame, plat::ImageLoadOwner owner) : ScrollView(frame), owner_(owner) {
  setMaximumZoomScale(kMaximumZoom);
  setBounces(false);
  setBackgroundColor(plat::Color::clear());
  setDelegate(plat::WeakRef<plat::ScrollViewDelegate>::self(this));
  bigImageView_ = std::make_shared<plat::ImageView>(Rect());
  addSubview(bigImageView_);
  progressView_ = std::make_shared<STDProgressView>(Rect(0, 0, kRingSide, kRingSide));
  progressView_->setHidden(true);
  addSubview(progressView_);
}

Rect STDScrollView::getRectFromImage(const plat::Image& image) {
  const Size screen = plat::Screen::current().size();
  const double w = image.size().width, h = image.size().height, W = screen.width, H = screen.height;
  if (w > W && h > H) {
    const double cw = w / W, ch = h / H;
    // When both sides are too large, the larger ratio decides. On a 375×667 screen a 1500×1000
    // picture has ratios 4 and 1.5 and gives 375×250; a 400×300 picture, only too wide, gives
    // 375×281.25.
    return cw > ch ? Rect(0, 0, W, h / cw) : Rect(0, 0, w / ch, H);
  }
  if (w > W) return Rect(0, 0, W, h * W / w);
  if (h > H) return Rect(0, 0, w * H / h, H);
  return Rect(0, 0, w, h);
}

Rect STDScrollView::centredOnScreen(Size size) const {
  const Size screen = plat::Screen::current().size();
  return Rect((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height);
}

std::optional<Rect> STDScrollView::thumbnailRect() const {
  auto thumb = stdImg ? stdImg->imageView.lock() : nullptr;
  if (!thumb || !thumb->window()) return std::nullopt;
  return thumb->convertRect(thumb->bounds(), nullptr);
}

void STDScrollView::showImage() {
  setZoomScale(1);
  auto thumb = stdImg ? stdImg->imageView.lock() : nullptr;
  bigImageView_->setFrame(Rect());
  bigImageView_->setImage(thumb ? thumb->image() : nullptr);
  bigImageView_->setContentMode(thumb ? thumb->contentMode() : plat::ContentMode::ScaleToFill);
  bigImageView_->setClipsToBounds(thumb ? thumb->clipsToBounds() : false);
  progressView_->setHidden(true);
  // Centring a zero size places the ring's centre at the screen's centre.
  progressView_->setCenter(centredOnScreen({0, 0}).origin);
  // A page taken for another picture forgets the download of the one it showed before.
  plat::ImageLoader::shared().cancel(request_);
  request_ = 0;
  if (!stdImg) return;
  if (stdImg->isLocal) {
    loadLocal();
  } else {
    loadRemote();
  }
}

void STDScrollView::loadLocal() {
  auto image =
      stdImg->imageUrl.empty() ? plat::Image::named(stdImg->defualtImageName) : readLocalFile(stdImg->imageUrl);
  auto thumb = thumbnailRect();
  // Only the browser's first page, with its thumbnail in a window, starts at the thumbnail and
  // grows to the centre.
  if (isFirstPageShow && thumb) {
    bigImageView_->setFrame(*thumb);
    finishLoadingImage(std::move(image), true);
  } else {
    finishLoadingImage(std::move(image), false);
  }
}

void STDScrollView::loadRemote() {
  auto& loader = plat::ImageLoader::shared();
  // A picture cached in memory or on disk skips the placeholder step and goes straight to the
  // load.
  const bool cached = loader.cache().imageFromMemory(stdImg->imageUrl) || loader.cache().isOnDisk(stdImg->imageUrl);
  progressView_->setProgress(0);
  progressView_->setHidden(false);
  auto thumbView = stdImg->imageView.lock();
  auto thumb = thumbnailRect();
  const Size thumbSize = thumbView && thumbView->image() ? getRectFromImage(*thumbView->image()).size : Size{};
  // On an opening page that is not cached, the placeholder first grows from the thumbnail to the
  // thumbnail image's fitted size, and the download starts when that animation ends.
  if (isFirstPageShow && thumb) {
    bigImageView_->setFrame(*thumb);
    if (cached) return request(true);
    auto me = self<STDScrollView>();
    plat::View::animate(
        kAnimation, [&] { bigImageView_->setFrame(centredOnScreen(thumbSize)); }, [me](bool) { me->request(true); });
  } else if (thumb) {
    // On a later page with a thumbnail, a cached picture appears without animation; otherwise the
    // placeholder sits centred at the thumbnail's fitted size and the downloaded picture grows
    // from it.
    if (cached) return request(false);
    bigImageView_->setFrame(centredOnScreen(thumbSize));
    request(true);
  } else {
    // Without a thumbnail in a window, the view keeps its current size, which is zero after
    // showImage, centred, so only the ring shows until the picture is set without animation.
    bigImageView_->setFrame(centredOnScreen(bigImageView_->frame().size));
    request(false);
  }
}

void STDScrollView::request(bool animation) {
  auto& loader = plat::ImageLoader::shared();
  auto weak = weakSelf<STDScrollView>();
  std::shared_ptr<STDImage> picture = stdImg;
  request_ = loader.load(
      stdImg->imageUrl, plat::ImageLoadOptions::RetryFailed | plat::ImageLoadOptions::LowPriority, owner_,
      [weak](int64_t received, int64_t expected) {
        auto self = weak.lock();
        // Progress is shown only when the total size is known.
        if (self && expected > 0) self->progressView_->setProgress(static_cast<float>(received) / expected);
      },
      [weak, picture, animation](const plat::ImageLoadResult& result) {
        auto self = weak.lock();
        // A page that is gone, or that was reused for another picture, ignores the result.
        if (!self || self->stdImg != picture) return;
        self->request_ = 0;
        auto image = result.image;
        // A failed load falls back to defualtImage, then to the application image
        // defualtImageName, then to icon_user_man.
        if (!image) image = picture->defualtImage;
        if (!image) image = plat::Image::named(picture->defualtImageName);
        if (!image) image = plat::Image::named("icon_user_man");
        self->finishLoadingImage(std::move(image), animation);
      });
}

void STDScrollView::finishLoadingImage(std::shared_ptr<const plat::Image> image, bool animation) {
  progressView_->setHidden(true);
  const Size fitted = image ? getRectFromImage(*image).size : Size{};
  bigImageView_->setImage(std::move(image));
  // The fitted size becomes the zoom content, so a null image gives a zero size.
  setContentSize(fitted);
  if (!animation) {
    bigImageView_->setFrame(centredOnScreen(fitted));
    return;
  }
  plat::View::animate(kAnimation, [&] { bigImageView_->setFrame(centredOnScreen(fitted)); });
}

void STDScrollView::hide(bool browserHasSelection, const std::function<void()>& alongside,
                         std::function<void()> finish) {
  progressView_->setHidden(true);
  setZoomScale(1);
  auto thumb = thumbnailRect();
  const bool onScreen = thumb && thumb->intersects(plat::Screen::current().bounds());
  // When the page finishes at once, alongside is not run.
  if (!onScreen || (browserHasSelection && !stdImg->select)) {
    finish();
    return;
  }
  auto me = self<STDScrollView>();
  plat::View::animate(
      kAnimation,
      [&] {
        bigImageView_->setFrame(*thumb);
        if (alongside) alongside();
      },
      [me, finish = std::move(finish)](bool) {
        me->setHidden(true);
        finish();
      });
}

plat::View* STDScrollView::viewForZooming(plat::ScrollView&) { return bigImageView_.get(); }

void STDScrollView::scrollViewDidZoom(plat::ScrollView&) {
  const Size content = contentSize();
  const Rect b = bounds();
  // While the zoomed content is smaller than the page, half the difference is added to centre it:
  // 750×500 content in 375×667 bounds gives the centre 375, 333.5.
  bigImageView_->setCenter({content.width / 2 + std::max(0.0, (b.width() - content.width) / 2),
                            content.height / 2 + std::max(0.0, (b.height() - content.height) / 2)});
}
