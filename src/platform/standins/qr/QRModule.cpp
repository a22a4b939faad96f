/*
 * Wraps zxing-cpp behind plain C functions: one reads a QR code from an RGBX picture, one encodes
 * text into a grid of cells, and one frees the buffers both hand out. The buffers come from malloc
 * here, so that itqr_free in the same module releases them with the matching free.
 */
#include "platform/standins/qr/QRModule.h"

#include <cstdlib>
#include <cstring>
#include <string>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

// No exception leaves the module: a library fault on a hostile picture or text reads as no code.

extern "C" int itqr_read(const unsigned char* rgbx, int width, int height, char** text, size_t* length) {
  try {
    ZXing::ImageView view(rgbx, width, height, ZXing::ImageFormat::RGBX);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // Only QR is searched for, using the library's slower and more thorough search.
    hints.setTryHarder(true);
    auto result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return 0;
    std::string read = result.text();
    // One extra byte holds the terminating NUL that comes beside the length.
    auto* out = static_cast<char*>(std::malloc(read.size() + 1));
    if (!out) return 0;
    std::memcpy(out, read.data(), read.size());
    out[read.size()] = '\0';
    *text = out;
    *length = read.size();
    return 1;
  } catch (...) {
    return 0;
  }
}

extern "C" int itqr_write(const char* text, size_t length, int pixels, int* width, int* height, unsigned char** cells) {
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8).setMargin(2);
    ZXing::BitMatrix matrix = writer.encode(std::string(text, length), pixels, pixels);
    // The cell count is multiplied in size_t so the product cannot overflow int.
    size_t count = static_cast<size_t>(matrix.width()) * static_cast<size_t>(matrix.height());
    // At least one byte is asked for, since malloc(0) may return null, which would read as failure
    // here.
    auto* out = static_cast<unsigned char*>(std::malloc(count > 0 ? count : 1));
    if (!out) return 0;
    for (int y = 0; y < matrix.height(); ++y) {
      for (int x = 0; x < matrix.width(); ++x) out[static_cast<size_t>(y) * matrix.width() + x] = matrix.get(x, y);
    }
    *width = matrix.width();
    *height = matrix.height();
    *cells = out;
    return 1;
  } catch (...) {
    return 0;
  }
}

extern "C" void itqr_free(void* memory) { std::free(memory); }
