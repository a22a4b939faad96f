#pragma once
// One album photo of a user.

#include <memory>
#include <string>

#include "net/ITBaseModel.h"

namespace plat {
class Image;
}

struct ITUserPhotos : ITBaseModel {
  std::string photoId;  // "id" on the wire
  std::string image;    // file name in the server's "user" image folder
  std::string type;
  // Client only: marked in the album's delete mode; a picture that exists only on the device.
  bool deletePhoto = false;
  bool local = false;
  std::shared_ptr<plat::Image> localImage;

  static const ITModelTable& table();
};
