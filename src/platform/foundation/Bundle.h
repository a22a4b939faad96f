#pragma once
// The application bundle: the resources folder (images, plists, strings table, databases, Info.plist, settings).
// Read-only; safe from any thread once built.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace plat {

class Bundle {
 public:
  explicit Bundle(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // The file "<name>.<type>" (or "<name>" when type is empty) anywhere in the bundle.
  std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type) const;
  // A string value of Info.plist ("" when missing).
  std::string infoString(const std::string& key) const;
  std::string bundleIdentifier() const;

 private:
  void indexOnce() const;
  std::filesystem::path root_;
  mutable std::once_flag indexed_;
  mutable std::map<std::string, std::filesystem::path> index_;
  mutable std::map<std::string, std::string> info_;
};

// Where the bundle lies: IT_RESOURCES when set, else the folder the build copied it to.
std::filesystem::path defaultResourcesPath();

}  // namespace plat
