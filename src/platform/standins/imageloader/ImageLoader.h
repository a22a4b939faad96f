#pragma once
// The image downloader stand-in: loads pictures by address through the memory cache, the disk cache and libcurl
// on the background pool, and hands every outcome and progress report to the main loop. Requests for the same
// address share one download. Each request belongs to an owner (a page, a view), and an owner can cancel its own
// requests without touching anyone else's. One per application context; call it on the main thread.
//
// A picture already in memory, a blank or malformed address, and an address that failed before (unless the request
// asks to retry failed addresses) are answered before load() returns, as the platform's downloader does. "Failed
// before" means the server answered with no picture (an error status, or bytes that are no picture) within
// kFailureMemory of the loop's clock, so a picture put on the server later is fetched in time; at most
// kRememberedFailures addresses are kept, the oldest forgotten first. A lost connection or a timeout is not
// remembered, since it may pass.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Image;
class ImageCache;
class MainLoop;
class ThreadPool;

enum class ImageLoadOptions : unsigned {
  None = 0,
  RetryFailed = 1 << 0,  // try an address again even though it failed before
  LowPriority = 1 << 1,  // accepted for the callers' sake; the pool runs loads in the order they come
};
constexpr ImageLoadOptions operator|(ImageLoadOptions a, ImageLoadOptions b) {
  return static_cast<ImageLoadOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasOption(ImageLoadOptions set, ImageLoadOptions one) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

enum class ImageCacheType { None, Disk, Memory };

struct ImageLoadResult {
  std::shared_ptr<const Image> image;  // null when the load failed
  std::string error;                   // empty on success
  ImageCacheType cacheType = ImageCacheType::None;
  std::string url;
};

// Bytes received so far and bytes expected (-1 while unknown).
using ImageLoadProgress = std::function<void(int64_t received, int64_t expected)>;
using ImageLoadCompletion = std::function<void(const ImageLoadResult&)>;
using ImageLoadOwner = uint64_t;
using ImageLoadId = uint64_t;

class ImageLoader {
 public:
  ImageLoader(MainLoop& loop, ThreadPool& pool, std::filesystem::path cacheFolder);
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // The context's loader; its disk cache lies in Library/Caches/ImageCache.
  static ImageLoader& shared();
  // A new owner, distinct from every other of the run.
  static ImageLoadOwner newOwner();

  // Loads the picture at `url`. `progress` and `completion` may be empty; the completion runs exactly once unless
  // the request is cancelled first. Returns the request's id (0 when it was answered at once).
  ImageLoadId load(const std::string& url, ImageLoadOptions options, ImageLoadOwner owner, ImageLoadProgress progress,
                   ImageLoadCompletion completion);
  // Loads into the caches only, telling nobody.
  void prefetch(const std::string& url, ImageLoadOptions options, ImageLoadOwner owner);

  void cancel(ImageLoadId id);
  // Cancels every request of this owner; other owners' requests, even for the same address, go on.
  void cancelAll(ImageLoadOwner owner);

  ImageCache& cache() { return *cache_; }
  // Requests waiting for a download or a disk read.
  size_t pendingRequests() const { return requests_.size(); }
  bool hasFailedBefore(const std::string& url) const;

  static constexpr std::chrono::minutes kFailureMemory{5};
  static constexpr size_t kRememberedFailures = 64;

  // Bytes a download may take at most; a larger picture fails.
  static constexpr int64_t kMaxBytes = 32ll << 20;

 private:
  struct Request {
    std::string url;
    ImageLoadOwner owner;
    ImageLoadProgress progress;
    ImageLoadCompletion completion;
  };
  struct Download;
  struct Shared;

  void startDownload(const std::string& url);
  void finish(uint64_t downloadId, const std::string& url, ImageLoadResult result, bool remember);
  void report(uint64_t downloadId, const std::string& url, int64_t received, int64_t expected);
  void detach(ImageLoadId id);

  MainLoop& loop_;
  ThreadPool& pool_;
  std::shared_ptr<ImageCache> cache_;
  std::shared_ptr<Shared> shared_;  // what background tasks may still reach after the loader is gone
  std::map<ImageLoadId, Request> requests_;
  std::map<std::string, std::shared_ptr<Download>> downloads_;
  void rememberFailure(const std::string& url);
  std::map<std::string, std::chrono::nanoseconds> failed_;  // address -> when it failed, on the loop's clock
  ImageLoadId nextId_ = 1;
  uint64_t nextDownload_ = 1;
};

}  // namespace plat
