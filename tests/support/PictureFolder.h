#pragma once
// A folder of small pictures standing for the photo library, removed with the object, and the harness settings that
// point the library at it.

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "support/PageTest.h"

namespace testing_support {

class PictureFolder {
 public:
  // `count` pictures a.png, b.png, ... in a new folder named after the prefix.
  PictureFolder(const std::string& prefix, int count) : path_(makePictures(prefix, count)) {}
  ~PictureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::map<std::string, std::string> settings() const { return {{"photos.folder", path_.string()}}; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
