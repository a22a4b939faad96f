/*
 * Reads and writes QR codes through a separately loaded module. QRModule::get binds its three C
 * functions once, and both functions copy the module's buffer and then hand it back to the
 * module's own release. When the module cannot be loaded, reads give nothing and writes give null.
 */
#include "platform/standins/qr/QRCode.h"

#include <memory>

#include "platform/foundation/SharedLibrary.h"
#include "platform/standins/qr/QRModule.h"

#ifndef IT_QR_MODULE
#define IT_QR_MODULE "libitqr.so"
#endif

namespace plat {

namespace {

// The QR module, loaded once on first use; null when it could not be loaded, and no code is then read or written.
struct QRModule {
  decltype(&itqr_read) read = nullptr;
  decltype(&itqr_write) write = nullptr;
  decltype(&itqr_free) release = nullptr;

  static const QRModule* get() {
    // The function-local static is initialised once, even with concurrent first calls, and a
    // failed load stays null without a retry. release() keeps the bound functions for the rest of
    // the process.
    static const QRModule* module = []() -> const QRModule* {
      SharedLibrary library(IT_QR_MODULE);
      auto m = std::make_unique<QRModule>();
      if (!library.bind(m->read, "itqr_read") || !library.bind(m->write, "itqr_write") ||
          !library.bind(m->release, "itqr_free")) {
        return nullptr;
      }
      return m.release();
    }();
    return module;
  }
};

}  // namespace

std::optional<std::string> readQRCode(const Image& image) {
  auto upright = image.drawnUpright();
  // The module reads rows as stored, so orientation is applied first; an empty picture is refused
  // before anything is loaded.
  if (!upright || upright->pixelWidth() < 1 || upright->pixelHeight() < 1) return std::nullopt;
  const QRModule* qr = QRModule::get();
  if (!qr) return std::nullopt;
  char* text = nullptr;
  size_t length = 0;
  if (!qr->read(upright->rgba().data(), upright->pixelWidth(), upright->pixelHeight(), &text, &length)) {
    return std::nullopt;
  }
  // The explicit length keeps any NUL bytes inside the text, and the copy is made before the
  // buffer goes back.
  std::string out(text, length);
  qr->release(text);
  return out;
}

std::shared_ptr<Image> writeQRCode(const std::string& text, int pixels) {
  // 21 is the side, in modules, of the smallest QR version, so fewer pixels cannot hold one.
  if (pixels < 21) return nullptr;
  const QRModule* qr = QRModule::get();
  if (!qr) return nullptr;
  int width = 0, height = 0;
  unsigned char* cells = nullptr;
  if (!qr->write(text.data(), text.size(), pixels, &width, &height, &cells)) return nullptr;
  auto image = std::make_shared<Image>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image->setPixel(x, y, cells[static_cast<size_t>(y) * width + x] ? 0x000000FFu : 0xFFFFFFFFu);
    }
  }
  qr->release(cells);
  return image;
}

}  // namespace plat
