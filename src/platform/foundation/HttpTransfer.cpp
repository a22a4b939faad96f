/*
 * Performs one blocking HTTP transfer through a lazily loaded libcurl, reusing a per-thread easy
 * handle and a process-wide share of connections and DNS answers. transferOnce sets the handle's
 * options from the request, and the header, body and progress callbacks feed a Transfer. That
 * Transfer gathers the head, limits or streams the body, and records cancellation. The result
 * becomes an HttpResponse with an error kind. httpTransfer then optionally reports a failure's
 * cause to a single observer that setFailureObserver can replace from any thread.
 */
#include "platform/foundation/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedLibrary.h"

namespace plat {

namespace {

// Sums CURLINFO_NUM_CONNECTS over every transfer; reused connections add nothing.
std::atomic<uint64_t> gConnectionsOpened{0};

// Only the end is stripped of CR and LF, because header lines arrive ending in CRLF.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The first header matching case-blind wins; an absent header and an empty value both give "".
std::string headerValue(const std::vector<HttpHeader>& headers, std::string_view name) {
  for (const auto& h : headers) {
    if (equalsIgnoringAsciiCase(h.name, name)) return h.value;
  }
  return "";
}

// libcurl and the thirty libraries it pulls in are loaded on the first transfer, not at start-up: the first screen
// needs none of them, and mapping them is most of what the dynamic loader does before main.
// clang-format off
#define IT_CURL_FUNCTIONS(X) \
  X(global_init) \
  X(share_init) \
  X(share_setopt) \
  X(easy_init) \
  X(easy_reset) \
  X(easy_cleanup) \
  X(easy_setopt) \
  X(easy_perform) \
  X(easy_getinfo) \
  X(easy_strerror) \
  X(slist_append) \
  X(slist_free_all) \
  X(mime_init) \
  X(mime_addpart) \
  X(mime_name) \
  X(mime_filedata) \
  X(mime_data) \
  X(mime_filename) \
  X(mime_type) \
  X(mime_free)
// clang-format on

struct CurlApi {
// Each member has the exact pointer type of the curl_ function it binds.
#define IT_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
  IT_CURL_FUNCTIONS(IT_CURL_MEMBER)
#undef IT_CURL_MEMBER
};

constexpr const char* kCurlLibrary = "libcurl.so.4";

// The functions of the libcurl at `path`, or why it cannot serve: the loader's own words, or the function it lacks.
struct CurlLoad {
  std::unique_ptr<CurlApi> api;
  std::string error;
};

// Every function is still bound after one fails, but only the first missing name is reported.
CurlLoad loadCurl(const char* path) {
  SharedLibrary library(path);
  if (!library.isOpen()) return {nullptr, std::string(path) + " could not be loaded: " + library.error()};
  auto api = std::make_unique<CurlApi>();
  std::string missing;
#define IT_CURL_LOAD(name) \
  if (!library.bind(api->name, "curl_" #name) && missing.empty()) missing = "curl_" #name;
  IT_CURL_FUNCTIONS(IT_CURL_LOAD)
#undef IT_CURL_LOAD
  if (!missing.empty()) return {nullptr, std::string(path) + " could not be loaded: it has no " + missing};
  return {std::move(api), ""};
}

// The process's one libcurl set-up: the loaded library, its global init and the share that keeps connections and
// DNS answers for every thread. All live until the process ends, so that a worker's handle can be cleaned up at any
// time. Nothing when the library could not be loaded; `loadError()` then says why.
class Shared {
 public:
  // The instance is created once; get() is null for every caller if that one load failed.
  static Shared* get() { return instance().api_ ? &instance() : nullptr; }
  static const std::string& loadError() { return instance().error_; }
  const CurlApi& api() const { return *api_; }
  CURLSH* share() const { return share_; }

 private:
  static Shared& instance() {
    static Shared* shared = new Shared(loadCurl(kCurlLibrary));
    return *shared;
  }

  explicit Shared(CurlLoad load) : api_(std::move(load.api)), error_(std::move(load.error)) {
    if (!api_) return;
    // Global init runs once, before any handle or share exists.
    api_->global_init(CURL_GLOBAL_DEFAULT);
    share_ = api_->share_init();
    api_->share_setopt(share_, CURLSHOPT_LOCKFUNC, lock);
    api_->share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlock);
    // The lock callbacks receive this object as user data to reach mutexes_.
    api_->share_setopt(share_, CURLSHOPT_USERDATA, this);
    api_->share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    api_->share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }

  // Each kind of shared data has its own mutex, and shared and exclusive access are both taken as
  // exclusive.
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Shared*>(user)->mutexes_[index(data)].lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<Shared*>(user)->mutexes_[index(data)].unlock();
  }
  // A kind beyond the table falls back to mutex 0 instead of indexing past the end.
  static size_t index(curl_lock_data data) {
    auto i = static_cast<size_t>(data);
    return i < kLocks ? i : 0;
  }

  static constexpr size_t kLocks = CURL_LOCK_DATA_LAST;
  std::unique_ptr<CurlApi> api_;
  std::string error_;
  CURLSH* share_ = nullptr;
  std::mutex mutexes_[kLocks];
};

struct HandleDeleter {
  void operator()(CURL* h) const { Shared::get()->api().easy_cleanup(h); }
};

// Each thread keeps one handle and resets it between transfers: the reset drops every option, header and
// credential, while the kept connections stay in the share.
CURL* threadHandle(const CurlApi& curl) {
  // The handle lives per thread and is cleaned up when the thread exits; a null handle from
  // easy_init is retried on the next transfer.
  thread_local std::unique_ptr<CURL, HandleDeleter> handle;
  if (!handle) {
    handle.reset(curl.easy_init());
  } else {
    curl.easy_reset(handle.get());
  }
  return handle.get();
}

// The state of one perform, shared by the callbacks through their user pointer; `options` must
// outlive the perform.
struct Transfer {
  const HttpOptions& options;
  HttpResponse response;
  HttpResponseHead head;
  bool tooLarge = false;
  bool cancelled = false;
  size_t received = 0;

  void headerLine(std::string_view line) {
    // A status line starts a new head, discarding an earlier 1xx or redirect block.
    if (line.rfind("HTTP/", 0) == 0) {
      head = HttpResponseHead{};
      auto space = line.find(' ');
      if (space != std::string_view::npos) {
        // The three characters after the first space are the code: "HTTP/1.1 204 No Content" and
        // "HTTP/2 204" both give 204.
        head.status = std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
      }
      return;
    }
    // An empty line ends a header block.
    std::string_view content = trimmed(line);
    if (content.empty()) {
      // A 1xx block, or a redirect about to be followed, is followed by the real one.
      bool followed =
          options.followRedirects && head.status >= 300 && head.status < 400 && !head.header("Location").empty();
      // onResponse fires for final heads only: a 100 block is skipped, and so is a 302 with a
      // Location that will be followed, while a 302 not followed is delivered.
      if (head.status >= 200 && !followed && options.onResponse) options.onResponse(head);
      return;
    }
    auto colon = content.find(':');
    // Lines without a colon are ignored.
    if (colon == std::string_view::npos) return;
    head.headers.push_back(
        {std::string(trimmed(content.substr(0, colon))), std::string(trimmed(content.substr(colon + 1)))});
    // Space is reserved only when the body is kept in the response rather than streamed to onData.
    if (head.status >= 200 && !options.onData && equalsIgnoringAsciiCase(head.headers.back().name, "Content-Length")) {
      reserveBody(head.headers.back().value);
    }
  }

  // The body kept whole is given its announced size at once rather than grown by copies; never more than the
  // limit, and never more than kReserveCap on the server's word alone.
  void reserveBody(const std::string& length) {
    static constexpr size_t kReserveCap = 8u << 20;
    char* end = nullptr;
    unsigned long long announced = std::strtoull(length.c_str(), &end, 10);
    // Text that is not entirely digits reserves nothing.
    if (end == length.c_str() || *end != '\0') return;
    // With a 1 MiB limit, an announced 50 MiB reserves 1 MiB; with no limit, an announced 20 MiB
    // reserves 8 MiB.
    size_t cap = options.bodyLimit > 0 ? std::min(options.bodyLimit, kReserveCap) : kReserveCap;
    response.body.reserve(static_cast<size_t>(std::min<unsigned long long>(announced, cap)));
  }

  bool body(std::string_view bytes) {
    // The check runs before counting, so a chunk that would pass the limit is refused whole.
    // Returning false makes onBody report zero bytes, and curl then stops the transfer.
    if (options.bodyLimit > 0 && received + bytes.size() > options.bodyLimit) {
      tooLarge = true;
      return false;
    }
    // Streamed bytes count toward the limit too.
    received += bytes.size();
    if (options.onData) {
      if (!options.onData(bytes)) {
        cancelled = true;
        return false;
      }
      return true;
    }
    response.body.append(bytes);
    return true;
  }
};

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->headerLine(std::string_view(data, size * count));
  // Every header line is accepted; headers alone never stop a transfer.
  return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  return static_cast<Transfer*>(user)->body(std::string_view(data, size * count)) ? size * count : 0;
}

int onProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
  auto* t = static_cast<Transfer*>(user);
  // curl reports unknown totals as 0, which become -1. A false return from progress makes this
  // return nonzero, and curl aborts the transfer.
  if (t->options.progress(upNow, upTotal > 0 ? upTotal : -1, downNow, downTotal > 0 ? downTotal : -1)) return 0;
  t->cancelled = true;
  return 1;
}

struct SlistDeleter {
  void operator()(curl_slist* l) const { Shared::get()->api().slist_free_all(l); }
};
struct MimeDeleter {
  void operator()(curl_mime* m) const { Shared::get()->api().mime_free(m); }
};

HttpErrorKind kindOf(CURLcode code, const Transfer& t) {
  // The Transfer's own flags are tested first, because a refusal inside a callback appears to curl
  // as an ordinary write error or abort.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpErrorKind::TooLarge;
  if (t.cancelled || code == CURLE_ABORTED_BY_CALLBACK) return HttpErrorKind::Cancelled;
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
      return HttpErrorKind::Refused;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpErrorKind::Timeout;
    default:
      return HttpErrorKind::Other;
  }
}

HttpResponse failed(HttpErrorKind kind, int code, std::string error) {
  HttpResponse r;
  r.errorKind = kind;
  r.errorCode = code;
  r.error = std::move(error);
  return r;
}

}  // namespace

std::string HttpResponseHead::header(std::string_view name) const { return headerValue(headers, name); }
std::string HttpResponse::header(std::string_view name) const { return headerValue(headers, name); }

std::chrono::milliseconds transferTimeout(TransferKind kind) {
  struct Entry {
    const char* key;
    int defaultMs;
  };
  static constexpr Entry kEntries[] = {{"net.callTimeoutMs", 30'000},
                                       {"net.uploadTimeoutMs", 120'000},
                                       {"net.imageTimeoutMs", 30'000},
                                       {"net.pageTimeoutMs", 30'000}};
  // The index comes from the enum's value, so kEntries must list the kinds in TransferKind's
  // order.
  const Entry& entry = kEntries[static_cast<size_t>(kind)];
  int ms = entry.defaultMs;
  if (Application* app = Application::currentOrNull()) ms = app->settings().integer(entry.key, entry.defaultMs);
  // A zero or negative setting falls back to the default, so net.uploadTimeoutMs=0 gives 120000
  // ms.
  return std::chrono::milliseconds(ms > 0 ? ms : entry.defaultMs);
}

uint64_t httpConnectionsOpened() { return gConnectionsOpened.load(); }

namespace detail {
// Tries to load the library at `path` and returns only why it cannot serve; an empty string means
// it loaded with every function.
std::string curlLoadError(const char* path) { return loadCurl(path).error; }
}  // namespace detail

namespace {

HttpResponse transferOnce(const HttpRequest& request) {
  Shared* shared = Shared::get();
  // The load error saved on the first attempt is returned on every call.
  if (!shared) return failed(HttpErrorKind::Other, CURLE_FAILED_INIT, Shared::loadError());
  const CurlApi& curl = shared->api();
  CURLSH* share = shared->share();
  CURL* h = threadHandle(curl);
  if (!h) return failed(HttpErrorKind::Other, CURLE_FAILED_INIT, curl.easy_strerror(CURLE_FAILED_INIT));
  const HttpOptions& options = request.options;
  Transfer t{options, {}, {}};
  // Zeroed so that errorText[0] shows whether curl wrote a message.
  char errorText[CURL_ERROR_SIZE] = {0};

  // The share is set again on every transfer because the handle reset drops it.
  curl.easy_setopt(h, CURLOPT_SHARE, share);
  curl.easy_setopt(h, CURLOPT_URL, request.url.c_str());
  // Only http and https are allowed, including as redirect targets when redirects are followed.
  curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for time-outs, which matters with handles on several threads.
  curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(h, CURLOPT_TCP_NODELAY, 1L);
  curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  curl.easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  if (options.followRedirects) {
    curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  if (options.bodyLimit > 0) {
    // curl can now refuse early when the announced size passes the limit, which gives
    // CURLE_FILESIZE_EXCEEDED and TooLarge.
    curl.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.bodyLimit));
  }

  curl_slist* list = nullptr;
  for (const auto& header : request.headers) {
    // "Name;" is how libcurl sends a header with an empty value ("Name:" alone would remove it).
    std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    // If an append fails the header is dropped and the list built so far is kept.
    if (curl_slist* grown = curl.slist_append(list, line.c_str())) list = grown;
  }
  // Send a body at once rather than waiting for the server's go-ahead, which would only slow small uploads.
  if (curl_slist* grown = curl.slist_append(list, "Expect:")) list = grown;
  std::unique_ptr<curl_slist, SlistDeleter> headers(list);
  curl.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, MimeDeleter> mime;
  if (request.file) {
    const HttpFilePart& file = *request.file;
    mime.reset(curl.mime_init(h));
    curl_mimepart* part = mime ? curl.mime_addpart(mime.get()) : nullptr;
    if (!part) return failed(HttpErrorKind::Other, CURLE_FAILED_INIT, curl.easy_strerror(CURLE_FAILED_INIT));
    curl.mime_name(part, file.partName.c_str());
    // A path makes curl read the file during the perform; otherwise the part holds the given
    // bytes.
    if (file.path) {
      if (CURLcode rc = curl.mime_filedata(part, file.path->c_str()); rc != CURLE_OK) {
        return failed(HttpErrorKind::Other, rc, curl.easy_strerror(rc));
      }
    } else {
      curl.mime_data(part, file.bytes.data(), file.bytes.size());
    }
    curl.mime_filename(part, file.fileName.c_str());
    curl.mime_type(part, file.contentType.c_str());
    curl.easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
  } else if (request.method == "POST" || !request.body.empty()) {
    curl.easy_setopt(h, CURLOPT_POST, 1L);
    curl.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // curl keeps only the pointer, so request.body must stay unchanged until easy_perform returns,
    // which it does here.
    curl.easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    curl.easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  // Any other verb replaces the name while keeping the body mode chosen above: PUT with a body
  // sends the POST fields, and DELETE with none stays in GET mode.
  if (request.method != "GET" && request.method != "POST") {
    curl.easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  curl.easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl.easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl.easy_setopt(h, CURLOPT_WRITEDATA, &t);
  if (options.progress) {
    curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl.easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // Progress callbacks are off by default and are enabled only when a progress function is
    // given.
    curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  }

  CURLcode code = curl.easy_perform(h);
  long connects = 0;
  if (curl.easy_getinfo(h, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK && connects > 0) {
    gConnectionsOpened += static_cast<uint64_t>(connects);
  }
  // Nothing of this transfer may reach the next one on this thread's handle.
  curl.easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl.easy_setopt(h, CURLOPT_MIMEPOST, nullptr);
  curl.easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);

  HttpResponse& out = t.response;
  // Headers are moved out even on failure; they are those of the last block received.
  out.headers = std::move(t.head.headers);
  if (code != CURLE_OK) {
    HttpErrorKind kind = kindOf(code, t);
    // The size-limit message comes first, then curl's detailed buffer, then the generic text for
    // the code.
    std::string text = kind == HttpErrorKind::TooLarge ? "the reply is larger than the limit"
                       : errorText[0]                  ? std::string(errorText)
                                                       : std::string(curl.easy_strerror(code));
    HttpResponse f = failed(kind, code, std::move(text));
    // A failed transfer still reports the last status line seen, or 0 if none arrived.
    f.status = t.head.status;
    return f;
  }
  // Completed means curl finished, whatever the status; failureCause judges the status.
  out.completed = true;
  curl.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &out.status);
  char* type = nullptr;
  // The content type points into the handle, so it is copied before the next reset.
  if (curl.easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) out.contentType = type;
  // `out` is a reference into `t`, so the return would copy it without the explicit move.
  return std::move(out);
}

std::mutex gObserverMutex;
// The observer is held through a shared_ptr, so a caller copies it under the lock and runs it
// outside the lock while it may be replaced.
std::shared_ptr<const std::function<void(const std::string&)>> gObserver;

void reportFailure(const HttpResponse& response) {
  std::shared_ptr<const std::function<void(const std::string&)>> observer;
  {
    std::lock_guard lock(gObserverMutex);
    observer = gObserver;
  }
  if (!observer) return;
  // An empty cause means success, and success is not reported.
  if (std::string cause = failureCause(response); !cause.empty()) (*observer)(cause);
}

}  // namespace

HttpResponse httpTransfer(const HttpRequest& request) {
  HttpResponse response = transferOnce(request);
  // Only requests that ask for it reach the observer.
  if (request.options.reportsFailure) reportFailure(response);
  return response;
}

std::string failureCause(const HttpResponse& response) {
  if (response.completed) {
    // A completed transfer outside 2xx is a failure too: a 404 gives "HTTP status 404".
    return response.status >= 200 && response.status < 300 ? "" : "HTTP status " + std::to_string(response.status);
  }
  switch (response.errorKind) {
    case HttpErrorKind::Refused:
      return "connection refused";
    case HttpErrorKind::Timeout:
      return "time-out";
    case HttpErrorKind::TooLarge:
      return "reply over the size limit";
    case HttpErrorKind::Cancelled:
      return "cancelled";
    default:
      if (response.errorCode == CURLE_COULDNT_RESOLVE_HOST) return "unknown host";
      return response.error.empty() ? "transfer error " + std::to_string(response.errorCode) : response.error;
  }
}

void setFailureObserver(std::function<void(const std::string& cause)> observer) {
  std::lock_guard lock(gObserverMutex);
  // An empty function clears the observer rather than storing one that cannot be called.
  gObserver = observer ? std::make_shared<const std::function<void(const std::string&)>>(std::move(observer)) : nullptr;
}

}  // namespace plat
