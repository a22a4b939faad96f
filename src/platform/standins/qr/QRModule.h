#pragma once
// The QR library behind a C interface, built as a module of its own (libitqr) that QRCode.cpp loads on the first
// code read or written: the library and the C++ runtime parts it brings need not be mapped and bound at every start
// when the first screen shows no code. Memory the functions hand out is freed with itqr_free.

#include <cstddef>

extern "C" {

// 1 with the text of the first QR code in an RGBX picture (`text`, NUL-terminated, `length` bytes without the NUL);
// 0 when none can be read.
int itqr_read(const unsigned char* rgbx, int width, int height, char** text, size_t* length);

// 1 with a square of `width` by `height` cells, one byte each (1 black, 0 white), holding the text (UTF-8) as a QR
// code with a margin of two cells, drawn on `pixels` by `pixels`; 0 when it does not fit.
int itqr_write(const char* text, size_t length, int pixels, int* width, int* height, unsigned char** cells);

void itqr_free(void* memory);
}
