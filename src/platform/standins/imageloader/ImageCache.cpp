/*
 * Keeps decoded pictures in a map whose entries each hold their own position in ages_, a list
 * ordered by last use, so a hit or an eviction needs no search; used_ sums the RGBA byte sizes,
 * all under mutex_. The disk side names each file by the key's digest and touches no member that
 * changes, so it takes no lock.
 */
#include "platform/standins/imageloader/ImageCache.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Crypto.h"
#include "platform/graphics/Image.h"

namespace plat {

ImageCache::ImageCache(std::filesystem::path folder, size_t memoryBudgetBytes)
    : folder_(std::move(folder)), budget_(memoryBudgetBytes) {}

std::shared_ptr<const Image> ImageCache::imageFromMemory(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = memory_.find(key);
  if (it == memory_.end()) return nullptr;
  // A hit moves the key to the young end of ages_ without invalidating the iterator the entry
  // keeps.
  ages_.splice(ages_.end(), ages_, it->second.age);
  return it->second.image;
}

void ImageCache::storeInMemory(const std::string& key, std::shared_ptr<const Image> image) {
  if (!image) return;
  std::lock_guard lock(mutex_);
  // Replacing a key first takes back its old cost, so used_ never counts one key twice.
  if (auto it = memory_.find(key); it != memory_.end()) {
    used_ -= it->second.cost;
    ages_.erase(it->second.age);
    memory_.erase(it);
  }
  size_t cost = image->rgba().size();
  ages_.push_back(key);
  memory_.emplace(key, Entry{std::move(image), cost, std::prev(ages_.end())});
  used_ += cost;
  // Example: with a 64 MiB budget and 60 MiB held, storing 8 MiB gives 68 MiB, and the oldest
  // entries go until at most 64 MiB remain. The size check keeps the newest picture even when it
  // alone exceeds the budget.
  while (used_ > budget_ && ages_.size() > 1) {
    auto oldest = memory_.find(ages_.front());
    used_ -= oldest->second.cost;
    memory_.erase(oldest);
    ages_.pop_front();
  }
}

void ImageCache::clearMemory() {
  std::lock_guard lock(mutex_);
  memory_.clear();
  ages_.clear();
  used_ = 0;
}

// Empty when no digest can be made: the picture is then kept in memory only.
std::filesystem::path ImageCache::diskPath(const std::string& key) const {
  auto name = plat::sha256Hex(key);
  return name ? folder_ / *name : std::filesystem::path();
}

std::shared_ptr<const Image> ImageCache::imageFromDisk(const std::string& key) const {
  auto path = diskPath(key);
  if (path.empty()) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return Image::decode(bytes.str(), 1.0);
}

bool ImageCache::storeOnDisk(const std::string& key, std::string_view bytes) const {
  auto path = diskPath(key);
  // The folder is made again before each write, because clearDisk removes it whole.
  return !path.empty() && makeOwnerOnlyDirectories(folder_) && writeFileAtomically(path, bytes, true);
}

bool ImageCache::isOnDisk(const std::string& key) const {
  auto path = diskPath(key);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void ImageCache::clearDisk() const {
  std::error_code ec;
  // Failures are ignored, and pictures in memory are kept.
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace plat
