/*
 * Builds the application's home folder tree with owner-only folders, checks single path
 * components, and writes files so that a reader sees either the old or the new contents.
 * makeOwnerOnlyDirectories creates missing parents first, recursing upward until it reaches a
 * folder that exists. writeFileAtomically writes a temporary file beside the target and renames it
 * over the target.
 */
#include "platform/foundation/AppHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace plat {

AppHome::AppHome(std::filesystem::path root) : root_(std::move(root)) {
  for (const auto& dir : {root_, documents(), library(), caches(), preferences(), tmp()}) makeOwnerOnlyDirectories(dir);
}

bool isPlainPathComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

bool makeOwnerOnlyDirectories(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // Parents are made first; the recursion stops at a folder that exists, or at a path that has no
  // parent or is its own parent, such as "/".
  if (dir.has_parent_path() && dir.parent_path() != dir && !makeOwnerOnlyDirectories(dir.parent_path())) return false;
  // EEXIST is accepted because another process may create the folder between the check and this
  // call; the check below then rejects a plain file that has the folder's name.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(dir, ec);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  // For example, "a.plist" becomes "a.plist.tmp4123_0". The process id keeps separate processes
  // apart, and the counter keeps writes within one process apart.
  temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // When a write fails or makes no progress, the temporary file is removed so that no partial
    // file is left behind.
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // A failing close can report a delayed write error. The rename replaces the target in one step
  // because the temporary file lies in the same folder.
  if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
