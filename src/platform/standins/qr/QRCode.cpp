#include "platform/standins/qr/QRCode.h"

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace plat {

std::optional<std::string> readQRCode(const Image& image) {
  auto upright = image.drawnUpright();
  if (!upright || upright->pixelWidth() < 1 || upright->pixelHeight() < 1) return std::nullopt;
  ZXing::ImageView view(upright->rgba().data(), upright->pixelWidth(), upright->pixelHeight(),
                        ZXing::ImageFormat::RGBX);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  try {
    auto result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    return result.text();
  } catch (...) {
    // A library fault on a hostile picture reads as no code.
    return std::nullopt;
  }
}

std::shared_ptr<Image> writeQRCode(const std::string& text, int pixels) {
  if (pixels < 21) return nullptr;
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8).setMargin(2);
    ZXing::BitMatrix matrix = writer.encode(text, pixels, pixels);
    auto image = std::make_shared<Image>(matrix.width(), matrix.height());
    for (int y = 0; y < matrix.height(); ++y) {
      for (int x = 0; x < matrix.width(); ++x) image->setPixel(x, y, matrix.get(x, y) ? 0x000000FFu : 0xFFFFFFFFu);
    }
    return image;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace plat
