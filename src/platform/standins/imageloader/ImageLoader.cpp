/*
 * Loads pictures by address for the main thread. load answers at once from the memory cache or a
 * recent failure; otherwise it joins the request to the single download per address that
 * startDownload runs on the pool. The pool task tries the disk cache, then the network, and posts
 * progress and the outcome back to the main loop. There, report and finish hand them to each
 * request still attached, and finish fills the memory cache or remembers a permanent failure.
 * detach, cancel and cancelAll take requests off, and a download left with no requests is
 * cancelled.
 */
#include "platform/standins/imageloader/ImageLoader.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Image.h"
#include "platform/standins/imageloader/ImageCache.h"

namespace plat {

struct ImageLoader::Download {
  uint64_t id;
  // Shared with the pool task, which checks it before and after fetching; setting it also stops a
  // transfer in progress through the progress callback.
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  // The ids of the requests waiting on this address; report and finish look each one up in
  // requests_ and skip those already taken off.
  std::vector<ImageLoadId> requests;
};

// Background tasks post back through this; the loader clears it when it goes away, on the main thread, which is
// also where every post-back runs.
struct ImageLoader::Shared {
  // Pool tasks hold this through a shared pointer, so post-backs that arrive after the loader is
  // gone find null and do nothing.
  ImageLoader* loader;
};

namespace {

ImageLoadResult failure(std::string error) {
  ImageLoadResult r;
  r.error = std::move(error);
  return r;
}

ImageLoadResult success(std::shared_ptr<const Image> image, ImageCacheType cacheType) {
  ImageLoadResult r;
  r.image = std::move(image);
  r.cacheType = cacheType;
  return r;
}

bool isLoadableAddress(const std::string& url) {
  auto parts = parseUrl(url);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty()) return false;
  // Any byte at or below a space, such as a blank or a line break, makes the address unloadable.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Runs on a pool thread. Returns the bytes, or fills `error` and `permanent`: a failure worth remembering, where the
// server answered but with no picture. A lost connection or a timeout may pass, so it is not remembered.
std::string fetch(const std::string& url, std::atomic<bool>* cancelled, std::function<void(int64_t, int64_t)> report,
                  std::string& error, bool& permanent) {
  HttpRequest request;
  request.url = url;
  request.options.followRedirects = true;
  request.options.timeout = transferTimeout(TransferKind::Image);
  request.options.bodyLimit = static_cast<size_t>(ImageLoader::kMaxBytes);
  int64_t lastReported = -1;
  // Returning false stops the transfer once the download is cancelled; a repeated byte count is
  // reported once, and a count of zero never.
  request.options.progress = [&](int64_t, int64_t, int64_t now, int64_t total) {
    if (cancelled->load()) return false;
    if (now > 0 && now != lastReported) {
      lastReported = now;
      report(now, total);
    }
    return true;
  };
  HttpResponse response = httpTransfer(request);
  if (response.errorKind == HttpErrorKind::TooLarge) {
    error = "the picture is too large";
    permanent = true;
  } else if (!response.completed) {
    error = response.error;
  } else if (response.status < 200 || response.status > 299) {
    error = "HTTP " + std::to_string(response.status);
    permanent = true;
  } else {
    return std::move(response.body);
  }
  return "";
}

}  // namespace

ImageLoader::ImageLoader(MainLoop& loop, ThreadPool& pool, std::filesystem::path cacheFolder)
    : loop_(loop),
      pool_(pool),
      cache_(std::make_shared<ImageCache>(std::move(cacheFolder))),
      shared_(std::make_shared<Shared>(Shared{this})) {}

ImageLoader::~ImageLoader() {
  // Clearing the pointer turns every queued post-back into a no-op, and the flags stop the pool
  // tasks at their next check.
  shared_->loader = nullptr;
  for (auto& [url, download] : downloads_) download->cancelled->store(true);
}

ImageLoader& ImageLoader::shared() {
  auto& app = Application::current();
  return *app.single<ImageLoader>([&app] {
    return std::make_shared<ImageLoader>(app.mainLoop(), app.globalQueue(), app.home().caches() / "ImageCache");
  });
}

ImageLoadOwner ImageLoader::newOwner() {
  static std::atomic<ImageLoadOwner> next{1};
  return next++;
}

ImageLoadId ImageLoader::load(const std::string& url, ImageLoadOptions options, ImageLoadOwner owner,
                              ImageLoadProgress progress, ImageLoadCompletion completion) {
  // Answering at once calls the completion before load returns and gives id 0, which names no
  // request.
  auto answer = [&](ImageLoadResult result) {
    result.url = url;
    if (completion) completion(result);
    return ImageLoadId{0};
  };
  if (url.empty() || !isLoadableAddress(url)) return answer(failure("the address is no URL"));
  if (auto image = cache_->imageFromMemory(url)) return answer(success(image, ImageCacheType::Memory));
  // Without RetryFailed, an address that failed permanently within kFailureMemory is refused
  // without a download.
  if (!hasOption(options, ImageLoadOptions::RetryFailed) && hasFailedBefore(url)) {
    return answer(failure("the address failed before"));
  }
  ImageLoadId id = nextId_++;
  requests_.emplace(id, Request{url, owner, std::move(progress), std::move(completion)});
  // A second load of an address already downloading only adds its id, so one transfer serves every
  // request for it.
  auto it = downloads_.find(url);
  if (it == downloads_.end()) {
    startDownload(url);
    it = downloads_.find(url);
  }
  it->second->requests.push_back(id);
  return id;
}

void ImageLoader::prefetch(const std::string& url, ImageLoadOptions options, ImageLoadOwner owner) {
  load(url, options, owner, {}, {});
}

void ImageLoader::startDownload(const std::string& url) {
  auto download = std::make_shared<Download>();
  download->id = nextDownload_++;
  downloads_.emplace(url, download);
  pool_.post(
      [url, id = download->id, cancelled = download->cancelled, cache = cache_, shared = shared_, loop = &loop_] {
        auto back = [&](ImageLoadResult result, bool rememberFailure = false) {
          loop->post([shared, id, url, result = std::move(result), rememberFailure]() mutable {
            if (shared->loader) shared->loader->finish(id, url, std::move(result), rememberFailure);
          });
        };
        if (cancelled->load()) return;
        // A disk hit is reported as Disk and a fresh download as None; finish stores either one in
        // memory.
        if (auto image = cache->imageFromDisk(url)) return back(success(image, ImageCacheType::Disk));
        std::string error;
        bool permanent = false;
        auto report = [&](int64_t received, int64_t expected) {
          loop->post([shared, id, url, received, expected] {
            if (shared->loader) shared->loader->report(id, url, received, expected);
          });
        };
        std::string bytes = fetch(url, cancelled.get(), report, error, permanent);
        // A download cancelled during the transfer posts nothing, since detach or the destructor
        // has already erased its entry or flagged it.
        if (cancelled->load()) return;
        if (!error.empty()) return back(failure(error), permanent);
        auto image = Image::decode(bytes, 1.0);
        // Bytes that do not decode are remembered as a failure; only decodable bytes reach the
        // disk cache.
        if (!image) return back(failure("the answer is no picture"), true);
        cache->storeOnDisk(url, bytes);
        back(success(image, ImageCacheType::None));
      });
}

void ImageLoader::report(uint64_t downloadId, const std::string& url, int64_t received, int64_t expected) {
  auto it = downloads_.find(url);
  // The download id ignores a late report from a cancelled download whose address has since
  // started a new download under a fresh id.
  if (it == downloads_.end() || it->second->id != downloadId) return;
  // The callbacks are copied out first, so one that calls load, cancel or detach cannot disturb
  // the lists being walked.
  std::vector<ImageLoadProgress> told;
  for (ImageLoadId id : it->second->requests) {
    if (auto r = requests_.find(id); r != requests_.end() && r->second.progress) told.push_back(r->second.progress);
  }
  for (auto& progress : told) progress(received, expected);
}

void ImageLoader::finish(uint64_t downloadId, const std::string& url, ImageLoadResult result, bool remember) {
  auto it = downloads_.find(url);
  if (it == downloads_.end() || it->second->id != downloadId) return;
  auto download = it->second;
  // The entry goes before any completion runs, so a completion that loads the same address starts
  // a new download instead of joining this finished one.
  downloads_.erase(it);
  if (result.image) {
    cache_->storeInMemory(url, result.image);
    // A success clears any remembered failure of the address.
    failed_.erase(url);
  } else if (remember) {
    rememberFailure(url);
  }
  result.url = url;
  std::vector<ImageLoadCompletion> completions;
  for (ImageLoadId id : download->requests) {
    auto r = requests_.find(id);
    if (r == requests_.end()) continue;
    if (r->second.completion) completions.push_back(std::move(r->second.completion));
    requests_.erase(r);
  }
  for (auto& completion : completions) completion(result);
}

bool ImageLoader::hasFailedBefore(const std::string& url) const {
  auto it = failed_.find(url);
  // Example: after a failure at time t, the address is refused until t + kFailureMemory and tried
  // again afterwards.
  return it != failed_.end() && loop_.clock().now() - it->second < kFailureMemory;
}

void ImageLoader::rememberFailure(const std::string& url) {
  failed_[url] = loop_.clock().now();
  // Beyond kRememberedFailures entries, the one with the earliest time is dropped, found by a
  // linear search.
  if (failed_.size() <= kRememberedFailures) return;
  auto oldest = std::min_element(failed_.begin(), failed_.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
  failed_.erase(oldest);
}

void ImageLoader::detach(ImageLoadId id) {
  auto r = requests_.find(id);
  if (r == requests_.end()) return;
  auto d = downloads_.find(r->second.url);
  requests_.erase(r);
  if (d == downloads_.end()) return;
  auto& ids = d->second->requests;
  std::erase(ids, id);
  // The last request to leave cancels the download and erases it, so its later post-backs find no
  // entry and are dropped.
  if (ids.empty()) {
    d->second->cancelled->store(true);
    downloads_.erase(d);
  }
}

void ImageLoader::cancel(ImageLoadId id) { detach(id); }

void ImageLoader::cancelAll(ImageLoadOwner owner) {
  // The ids are gathered first, because detach erases from requests_ and would break a loop over
  // it.
  std::vector<ImageLoadId> mine;
  for (const auto& [id, request] : requests_) {
    if (request.owner == owner) mine.push_back(id);
  }
  for (ImageLoadId id : mine) detach(id);
}

}  // namespace plat
