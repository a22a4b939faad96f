/*
 * Runs each HTTP exchange on a fresh libcurl easy handle: newHandle sets the shared options and
 * points the response writer at a local body string, the public call adds its method, headers or
 * MIME body, and perform runs the transfer and fills an HttpOutcome. The handle, header list and
 * MIME body are owned by unique_ptrs, so they are freed on every return path. Failures go to an
 * optional observer held in a shared_ptr that is swapped under a mutex, so an exchange in progress
 * keeps the observer it took even if it is replaced meanwhile.
 */
#include "net/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

namespace it_net {

namespace {

// The platform's default request time-out; the client sets none of its own.
constexpr long kTimeoutSeconds = 60;

// curl_global_init must not run concurrently with other libcurl calls, so call_once runs it the
// first time any thread makes a handle.
void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl's write callback: returning less than size * count would abort the transfer, so the full
// count is returned after appending.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

struct HandleDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
  void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using Handle = std::unique_ptr<CURL, HandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

Handle newHandle(const std::string& url, std::string& body) {
  initOnce();
  Handle h(curl_easy_init());
  if (!h) return h;
  curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its time-outs, since exchanges run on several threads at
  // once.
  curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(h.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &body);
  return h;
}

HeaderList headerList(const std::vector<HttpHeader>& headers) {
  curl_slist* list = nullptr;
  for (const auto& h : headers) {
    // "Name;" is how libcurl sends a header with an empty value ("Name:" alone would remove it).
    std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    curl_slist* grown = curl_slist_append(list, line.c_str());
    // curl_slist_append leaves the old list intact when it fails, so the headers added so far are
    // kept and the rest are dropped.
    if (!grown) break;
    list = grown;
  }
  return HeaderList(list);
}

std::mutex gObserverMutex;
std::shared_ptr<const std::function<void(const std::string&)>> gObserver;

// The observer is copied under the lock and called outside it, so a slow observer never holds the
// mutex and setFailureObserver may run during the call; a 2xx reply gives an empty cause and no
// call.
void reportFailure(const HttpOutcome& out) {
  std::shared_ptr<const std::function<void(const std::string&)>> observer;
  {
    std::lock_guard lock(gObserverMutex);
    observer = gObserver;
  }
  if (!observer) return;
  if (std::string cause = failureCause(out); !cause.empty()) (*observer)(cause);
}

HttpOutcome perform(CURL* h, std::string& body) {
  HttpOutcome out;
  // libcurl writes its detailed message into this buffer; when it stays empty the generic text for
  // the code is used instead.
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    out.errorCode = code;
    out.error = errorText[0] ? errorText : curl_easy_strerror(code);
    reportFailure(out);
    return out;
  }
  // A response of any status counts as completed; a 404 still lands here and failureCause turns it
  // into "HTTP status 404".
  out.completed = true;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &out.status);
  char* type = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) out.contentType = type;
  out.body = std::move(body);
  reportFailure(out);
  return out;
}

HttpOutcome notStarted() {
  HttpOutcome out;
  out.errorCode = CURLE_FAILED_INIT;
  out.error = curl_easy_strerror(CURLE_FAILED_INIT);
  return out;
}

}  // namespace

// For example, a completed exchange with status 204 gives "" and one with 502 gives "HTTP status
// 502"; otherwise three common transport errors get short names and any other uses libcurl's text,
// or the bare code when that text is empty.
std::string failureCause(const HttpOutcome& outcome) {
  if (outcome.completed) {
    return outcome.status >= 200 && outcome.status < 300 ? "" : "HTTP status " + std::to_string(outcome.status);
  }
  switch (outcome.errorCode) {
    case CURLE_COULDNT_CONNECT:
      return "connection refused";
    case CURLE_OPERATION_TIMEDOUT:
      return "time-out";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "unknown host";
    default:
      return outcome.error.empty() ? "transfer error " + std::to_string(outcome.errorCode) : outcome.error;
  }
}

void setFailureObserver(std::function<void(const std::string& cause)> observer) {
  std::lock_guard lock(gObserverMutex);
  // An empty function clears the observer rather than storing a callable that would throw when
  // invoked.
  gObserver = observer ? std::make_shared<const std::function<void(const std::string&)>>(std::move(observer)) : nullptr;
}

HttpOutcome httpGet(const std::string& url, const std::vector<HttpHeader>& headers) {
  std::string body;
  Handle h = newHandle(url, body);
  if (!h) return notStarted();
  HeaderList list = headerList(headers);
  curl_easy_setopt(h.get(), CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, list.get());
  return perform(h.get(), body);
}

HttpOutcome httpPost(const std::string& url, const std::vector<HttpHeader>& headers, const std::string& payload) {
  std::string body;
  Handle h = newHandle(url, body);
  if (!h) return notStarted();
  HeaderList list = headerList(headers);
  curl_easy_setopt(h.get(), CURLOPT_POST, 1L);
  // CURLOPT_POSTFIELDS keeps only the pointer, so payload must outlive perform, which it does as
  // the caller's argument; the explicit size also lets an empty payload go out as a zero-length
  // body.
  curl_easy_setopt(h.get(), CURLOPT_POSTFIELDS, payload.data());
  curl_easy_setopt(h.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
  curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, list.get());
  return perform(h.get(), body);
}

HttpOutcome httpPostMultipart(const std::string& url, const MultipartFile& file) {
  std::string body;
  Handle h = newHandle(url, body);
  if (!h) return notStarted();
  std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(h.get()));
  curl_mimepart* part = curl_mime_addpart(mime.get());
  // A part that cannot be made, or a file that cannot be opened, ends with CURLE_FAILED_INIT
  // before any connection is made.
  if (!part) return notStarted();
  curl_mime_name(part, file.partName.c_str());
  if (file.path) {
    if (curl_mime_filedata(part, file.path->c_str()) != CURLE_OK) return notStarted();
  } else {
    // curl_mime_data copies the bytes, so file.bytes need not stay alive past this call.
    curl_mime_data(part, file.bytes.data(), file.bytes.size());
  }
  curl_mime_filename(part, file.fileName.c_str());
  curl_mime_type(part, file.contentType.c_str());
  // The platform's HTTP client sends no "Expect: 100-continue"; waiting for it would only slow small uploads.
  HeaderList list(curl_slist_append(nullptr, "Expect:"));
  curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(h.get(), CURLOPT_MIMEPOST, mime.get());
  return perform(h.get(), body);
}

}  // namespace it_net
