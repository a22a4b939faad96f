#pragma once
// Addresses of pictures under the server's file area ("/files/<folder>/<size directory><name>"), chosen by where
// the picture is shown. Pure text functions (the merchant ones also read the screen); safe from any thread.

#include <string>
#include <string_view>
#include <vector>

#include "net/ITImage.h"
#include "platform/standins/imageloader/ImageLoader.h"
#include "platform/ui/Geometry.h"

namespace plat {
class Image;
class ImageView;
}  // namespace plat

class ITHttpImage {
 public:
  // Portraits and user photos (folder "user"), certification pictures ("idcard"), merchant, product and venue
  // pictures ("seller"), at size 0 to 4; any other size gives the full-size file. A blank name, or one beginning
  // "http://", comes back unchanged; a name holding "/", "\" or ".." gives "" (no address).
  static std::string getImageUrlByFileName(std::string_view fileName, int urlPath);
  static std::string getCertificateUrlByFileName(std::string_view fileName, int urlPath);
  static std::string getImagesellerUrlByFileName(std::string_view fileName, int urlPath);

  // The merchant thumbnail and large picture for this device's screen; the list forms take the first record's
  // imageName and give "" for an empty list.
  static std::string getImageSellersizeFileName(std::string_view fileName);
  static std::string getImageSellersizeFilearray(const std::vector<ITImage>& images);
  static std::string getImageSellerMaxsizeFileName(std::string_view fileName);
  static std::string getImageSellerMaxsizeFilearray(const std::vector<ITImage>& images);

  // Shows the placeholder in the view, then the picture at the address through the image downloader, at low
  // priority; a picture the server did not have is not asked again while the downloader remembers that (a list
  // opened again does not fetch its missing pictures again), and a view asking again for the address it is loading
  // joins that load. A blank address only shows the placeholder. Main thread.
  static void downloadImageUrl(const std::string& url, std::shared_ptr<const plat::Image> place,
                               const std::shared_ptr<plat::ImageView>& imageView);
  static void downloadImageUrl(const std::string& url, std::shared_ptr<const plat::Image> place,
                               const std::shared_ptr<plat::ImageView>& imageView, plat::ImageLoadCompletion completed);

  // The picture redrawn at `width` points when it is wider (see compressImageToFitWidth).
  static std::shared_ptr<const plat::Image> compressImage(const std::shared_ptr<const plat::Image>& image,
                                                          double width);

  // The size numbers those operations choose on a tablet or a phone with this screen size in points.
  static int sellerThumbnailSize(bool tablet, plat::Size screen);
  static int sellerLargeSize(bool tablet, plat::Size screen);
};
