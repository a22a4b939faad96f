#pragma once
// QR codes through the zxing-cpp library: the reader the scanner uses on a camera picture, and the writer that makes
// the pictures of codes (a user's own code, and the codes tests and the simulator put before the camera). Pure
// functions; any thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"

namespace plat {

// The text of the first QR code in the image as shown (upright); nothing when none can be read.
std::optional<std::string> readQRCode(const Image& image);

// A square black-on-white picture of `pixels` by `pixels` holding the text as a QR code (UTF-8); null when the text
// does not fit or `pixels` is too small.
std::shared_ptr<Image> writeQRCode(const std::string& text, int pixels);

}  // namespace plat
