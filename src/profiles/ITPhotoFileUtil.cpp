/*
 * Saves a picked picture as a small JPEG in the photo folder. reserveFile first claims an unused
 * name by exclusive creation, then the encoded data replaces that empty file atomically. The
 * caller gets back the name, the path and the picture decoded from the written bytes.
 */
#include "profiles/ITPhotoFileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/foundation/AppHome.h"
#include "platform/graphics/Image.h"
#include "store/ITPathService.h"

namespace {

constexpr const char* kPhotoFolder = "photo";

struct ReservedFile {
  std::string name;
  std::string path;
};

// Claims a name in the photo folder that no file has, created empty and owner-only so that no other pick can take
// it meanwhile.
std::optional<ReservedFile> reserveFile(const std::string& base) {
  // Tries at most 10000 names. For base "a" these are a.jpg, a_1.jpg, a_2.jpg, and so on.
  for (int n = 0; n < 10000; ++n) {
    std::string name = n == 0 ? base + ".jpg" : base + "_" + std::to_string(n) + ".jpg";
    auto path = ITPathService::pathForFilePath(kPhotoFolder, name);
    if (!path) return std::nullopt;
    // O_EXCL makes the create fail with EEXIST when the name is taken, which moves on to the next
    // name; any other error ends the search.
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return ReservedFile{name, *path};
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ITPhotoFile> ITPhotoFileUtil::writePhoto(const plat::Image& picture, const std::string& base) {
  const std::string data = picture.jpegData(0.1);
  auto file = reserveFile(base);
  if (!file) return std::nullopt;
  // An empty encoding counts as a failure too, and the reserved empty file is removed so the name
  // is free again.
  if (data.empty() || !plat::writeFileAtomically(file->path, data, true)) {
    std::error_code ec;
    std::filesystem::remove(file->path, ec);
    return std::nullopt;
  }
  return ITPhotoFile{file->name, file->path, plat::Image::decode(data)};
}
