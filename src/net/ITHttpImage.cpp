/*
 * Turns server file names into image addresses under the host's /files/ folders, picking a size
 * directory by index, and hands addresses to the platform image loader. The user and idcard
 * folders share one size row and seller has its own. The seller helpers choose the index from the
 * device kind and the screen size.
 */
#include "net/ITHttpImage.h"

#include <algorithm>

#include "net/ITHttpImageCompress.h"
#include "net/ITUrlManager.h"
#include "net/TextChecks.h"
#include "platform/foundation/Url.h"
#include "platform/standins/imageloader/ImageViewLoading.h"
#include "platform/ui/Screen.h"

namespace {

// Indexed by the size argument; an index outside the row adds no size directory.
constexpr std::string_view kUserSizes[] = {"100x100/", "200x200/", "300x300/", "400x400/", "500x500/"};
// Size 4 of the merchant row has no directory of its own on the server; it gives the full-size file.
constexpr std::string_view kSellerSizes[] = {"96x95/", "160x160/", "183x183/", "640x383/", ""};

template <size_t N>
std::string address(std::string_view fileName, int size, std::string_view folder, const std::string_view (&sizes)[N]) {
  if (net::isBlankText(fileName) || fileName.rfind("http://", 0) == 0) return std::string(fileName);
  // A server-given name must stay one path segment below the folder: names that could climb or split the path give
  // no address, and every other byte but the unreserved characters is escaped.
  if (fileName.find('/') != std::string_view::npos || fileName.find('\\') != std::string_view::npos ||
      fileName.find("..") != std::string_view::npos) {
    return "";
  }
  // A negative or too-large size falls back to an empty directory instead of reading past the row.
  std::string_view directory = size >= 0 && size < static_cast<int>(N) ? sizes[size] : "";
  std::string url = ITUrlManager::hostURL();
  url.append("/files/").append(folder).append("/").append(directory).append(plat::percentEncode(fileName));
  return url;
}

bool isTablet() { return plat::Screen::current().idiom() != plat::UserInterfaceIdiom::Phone; }

}  // namespace

std::string ITHttpImage::getImageUrlByFileName(std::string_view fileName, int urlPath) {
  return address(fileName, urlPath, "user", kUserSizes);
}

std::string ITHttpImage::getCertificateUrlByFileName(std::string_view fileName, int urlPath) {
  return address(fileName, urlPath, "idcard", kUserSizes);
}

std::string ITHttpImage::getImagesellerUrlByFileName(std::string_view fileName, int urlPath) {
  return address(fileName, urlPath, "seller", kSellerSizes);
}

// Tablets always get 0 (96x95). A phone gets 2 (183x183) only when its longer side is exactly 736;
// any other phone, such as 375x667, gets 0.
int ITHttpImage::sellerThumbnailSize(bool tablet, plat::Size screen) {
  if (tablet) return 0;
  return std::max(screen.width, screen.height) == 736 ? 2 : 0;
}

// Tablets and most phones get 3 (640x383). A phone whose longer side is 736 gets 5, which lies
// past the five-entry seller row, so address adds no size directory.
int ITHttpImage::sellerLargeSize(bool tablet, plat::Size screen) {
  if (tablet) return 3;
  return std::max(screen.width, screen.height) == 736 ? 5 : 3;
}

std::string ITHttpImage::getImageSellersizeFileName(std::string_view fileName) {
  return getImagesellerUrlByFileName(fileName, sellerThumbnailSize(isTablet(), plat::Screen::current().size()));
}

// Only the first image counts; an empty list gives "" without reading the screen.
std::string ITHttpImage::getImageSellersizeFilearray(const std::vector<ITImage>& images) {
  return images.empty() ? "" : getImageSellersizeFileName(images.front().imageName);
}

std::string ITHttpImage::getImageSellerMaxsizeFileName(std::string_view fileName) {
  return getImagesellerUrlByFileName(fileName, sellerLargeSize(isTablet(), plat::Screen::current().size()));
}

std::string ITHttpImage::getImageSellerMaxsizeFilearray(const std::vector<ITImage>& images) {
  return images.empty() ? "" : getImageSellerMaxsizeFileName(images.front().imageName);
}

void ITHttpImage::downloadImageUrl(const std::string& url, std::shared_ptr<const plat::Image> place,
                                   const std::shared_ptr<plat::ImageView>& imageView) {
  downloadImageUrl(url, std::move(place), imageView, nullptr);
}

void ITHttpImage::downloadImageUrl(const std::string& url, std::shared_ptr<const plat::Image> place,
                                   const std::shared_ptr<plat::ImageView>& imageView,
                                   plat::ImageLoadCompletion completed) {
  // A blank address reaches the loader as an empty string; every load runs at low priority.
  plat::setImageWithURL(imageView, net::isBlankText(url) ? std::string() : url, std::move(place),
                        plat::ImageLoadOptions::LowPriority, std::move(completed));
}

std::shared_ptr<const plat::Image> ITHttpImage::compressImage(const std::shared_ptr<const plat::Image>& image,
                                                              double width) {
  return compressImageToFitWidth(image, width);
}
