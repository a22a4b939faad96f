#pragma once
// The reply of an image upload: a flat record, not the service envelope. A plain value; any thread.

#include <string>

#include "net/ITBaseModel.h"

struct ITImageResp : ITBaseModel {
  std::string imageId;
  std::string imageNewName;  // the stored file's name, used in image addresses
  std::string imageOldName;  // the name the client sent, by which it matches the reply to its pending file
  double size = 0;

  static const ITModelTable& table();
};
