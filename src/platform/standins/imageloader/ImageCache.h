#pragma once
// The image downloader's two caches, both keyed by the address text: decoded pictures in memory (dropped oldest
// first beyond a byte budget, or all at once on a memory warning) and the downloaded bytes on disk in the app's
// Library/Caches, one owner-only file per address. Safe from any thread.

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace plat {

class Image;

class ImageCache {
 public:
  explicit ImageCache(std::filesystem::path folder, size_t memoryBudgetBytes = kDefaultMemoryBudget);

  std::shared_ptr<const Image> imageFromMemory(const std::string& key);
  void storeInMemory(const std::string& key, std::shared_ptr<const Image> image);
  void clearMemory();

  // Reads and decodes the stored bytes; null when nothing readable is stored.
  std::shared_ptr<const Image> imageFromDisk(const std::string& key) const;
  bool storeOnDisk(const std::string& key, std::string_view bytes) const;
  bool isOnDisk(const std::string& key) const;
  void clearDisk() const;

  const std::filesystem::path& folder() const { return folder_; }
  // The file that holds the address's bytes: the SHA-256 of the address in hex, so any address makes one plain name.
  std::filesystem::path diskPath(const std::string& key) const;

  static constexpr size_t kDefaultMemoryBudget = 64u << 20;

 private:
  struct Entry {
    std::shared_ptr<const Image> image;
    size_t cost;
    std::list<std::string>::iterator age;
  };
  std::filesystem::path folder_;
  size_t budget_;
  std::mutex mutex_;
  std::map<std::string, Entry> memory_;
  std::list<std::string> ages_;  // oldest use first
  size_t used_ = 0;
};

}  // namespace plat
