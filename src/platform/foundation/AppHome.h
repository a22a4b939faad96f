#pragma once
// The application's home folder with Documents, Library (with Caches and Preferences) and tmp, created owner-only.

#include <filesystem>
#include <string_view>

namespace plat {

class AppHome {
 public:
  explicit AppHome(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path documents() const { return root_ / "Documents"; }
  std::filesystem::path library() const { return root_ / "Library"; }
  std::filesystem::path caches() const { return root_ / "Library" / "Caches"; }
  std::filesystem::path preferences() const { return root_ / "Library" / "Preferences"; }
  std::filesystem::path tmp() const { return root_ / "tmp"; }

 private:
  std::filesystem::path root_;
};

// True when `name` can stand as one file or folder name: not empty, not "." or "..", no "/", "\" or NUL.
bool isPlainPathComponent(std::string_view name);

// Creates the folder and its missing parents with mode 0700. False when it cannot be made.
bool makeOwnerOnlyDirectories(const std::filesystem::path& dir);

// Writes the bytes to a temporary file beside `path` and renames it over, so readers never see half a file.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly);

}  // namespace plat
