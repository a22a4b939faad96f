#pragma once
// Picked pictures kept as the app's own files until they are uploaded: a small JPEG in the owner-only "photo"
// folder of Documents, owner-only itself, under a name no other picked file has. Any thread.

#include <memory>
#include <optional>
#include <string>

namespace plat {
class Image;
}

struct ITPhotoFile {
  std::string name;  // the file name, which the upload reply echoes
  std::string path;
  std::shared_ptr<const plat::Image> image;  // the picture as decoded back from the file
};

class ITPhotoFileUtil {
 public:
  // Writes the picture (JPEG quality 0.1) as "<base>.jpg", else "<base>_1.jpg" and so on; nothing when the folder or
  // the file cannot be made (a half-written file is removed).
  static std::optional<ITPhotoFile> writePhoto(const plat::Image& picture, const std::string& base);
};
