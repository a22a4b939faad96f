/*
 * Builds paths under the Documents folder of the current application home. Each name a caller
 * passes is checked with plat::isPlainPathComponent before it is joined. The operations that
 * create folders go through makeFolderIfAbsent, which creates them with
 * plat::makeOwnerOnlyDirectories; the user-id paths only compose text.
 */
#include "store/ITPathService.h"

#include <filesystem>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"

namespace {

namespace fs = std::filesystem;

fs::path documents() { return plat::Application::current().home().documents(); }

// Makes the folder only when nothing at all is at the path, as a file there must not be replaced.
bool makeFolderIfAbsent(const fs::path& dir) {
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link counts as present. A failed
  // status check reads as absent and leads to an attempt to make the folder.
  if (fs::exists(fs::symlink_status(dir, ec))) return true;
  return plat::makeOwnerOnlyDirectories(dir);
}

}  // namespace

std::optional<std::string> ITPathService::pathForPathName(std::string_view name) {
  if (!plat::isPlainPathComponent(name)) return std::nullopt;
  fs::path path = documents() / fs::path(name);
  // The result of making the folder is ignored; the path is returned even when the folder could
  // not be made.
  makeFolderIfAbsent(path);
  return path.string();
}

std::string ITPathService::pathForUserDB() {
  fs::path dir = documents() / "DB";
  makeFolderIfAbsent(dir);
  return (dir / "userdb.sqlite3").string();
}

std::optional<std::string> ITPathService::pathForFilePath(std::string_view folder, std::string_view fileName) {
  if (!plat::isPlainPathComponent(folder) || !plat::isPlainPathComponent(fileName)) return std::nullopt;
  fs::path dir = documents() / fs::path(folder);
  makeFolderIfAbsent(dir);
  return (dir / fs::path(fileName)).string();
}

std::optional<std::string> ITPathService::pathForUserId(std::string_view userId) {
  if (!plat::isPlainPathComponent(userId)) return std::nullopt;
  return (documents() / fs::path(userId)).string();
}

std::optional<std::string> ITPathService::pathForCacheDataFileOfUser(std::string_view userId) {
  if (!plat::isPlainPathComponent(userId)) return std::nullopt;
  return (documents() / fs::path(userId) / "cache").string();
}

// "a/b/c" becomes "a%b%c", a single component with no folder separators.
std::string ITPathService::fileNameForUrlStr(std::string_view text) {
  std::string name(text);
  for (char& c : name) {
    if (c == '/') c = '%';
  }
  return name;
}

std::string ITPathService::fileNameByAppending(std::string_view suffix, std::string_view inMainOfFileName) {
  std::string_view name = inMainOfFileName;
  // The extension is what follows the last dot of the last component, unless that dot starts the component.
  size_t slash = name.rfind('/');
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  // "photo" with "_s" gives "photo_s", and ".hidden" gives ".hidden_s". "dir.v/x" gives
  // "dir.v/x_s", because its only dot lies before the last component.
  if (dot == std::string_view::npos || dot <= start) return std::string(name) + std::string(suffix);
  return std::string(name.substr(0, dot)) + std::string(suffix) + std::string(name.substr(dot));
}

uint64_t ITPathService::fileSizeAtPath(std::string_view path) {
  std::error_code ec;
  auto size = fs::file_size(fs::path(path), ec);
  // Any error, missing file included, reads as 0, so an empty file and a missing one look the
  // same.
  return ec ? 0 : static_cast<uint64_t>(size);
}

bool ITPathService::checkAndMakePathsForUser(std::string_view path) {
  // An empty path is refused without touching the disk.
  if (path.empty()) return false;
  return makeFolderIfAbsent(fs::path(path));
}
