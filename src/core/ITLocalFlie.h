#pragma once
// One picture held on the device for upload: taken or picked (then written as a JPEG file in Documents/photo), or
// one already on the server that a form shows again. A plain value; any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "net/ITBaseModel.h"

namespace plat {
class Image;
}

struct ITLocalFlie : ITBaseModel {
  std::string fileId;                            // the server's id of a picture already uploaded; empty for a new one
  std::string fileName;                          // a new picture's file name, or the stored name of an uploaded one
  std::string filePath;                          // full path of the written JPEG file; empty for an uploaded picture
  int32_t fileType = 0;                          // 1: taken or picked on the device, the only kind in use
  std::shared_ptr<const plat::Image> fileImage;  // the picture as decoded back from the written file
};
