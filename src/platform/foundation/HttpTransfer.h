#pragma once
// The one blocking HTTP transfer of the program, over libcurl. Every caller (the service connector, the uploaders,
// the URL connection, the web view, the image loader) goes through it, so time-outs, limits, redirects and kept
// connections are decided here once. Connections and DNS answers are shared between threads and kept for the next
// transfer to the same host; nothing else (no cookies, no authentication) outlives a transfer. Blocks the calling
// thread, so never called on the main thread. Never throws.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct HttpHeader {
  std::string name;
  std::string value;  // may be empty: the header is still sent
};

// A file part of a multipart/form-data body: from a file on disk (streamed) or from bytes in memory.
struct HttpFilePart {
  std::string partName;
  std::string fileName;
  std::string contentType;
  std::optional<std::string> path;
  std::string bytes;
};

struct HttpResponseHead {
  long status = 0;
  std::vector<HttpHeader> headers;
  // The value of the header, names compared without regard to case; "" when absent.
  std::string header(std::string_view name) const;
};

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
  // The whole transfer, connection to last byte: a server that never answers or trickles forever ends here.
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
  bool followRedirects = false;
  // Bytes of the reply body kept at most; a longer body ends the transfer as TooLarge. 0: no limit.
  size_t bodyLimit = 0;
  // Sent and received bytes so far (totals -1 when unknown); answering false cancels the transfer.
  std::function<bool(int64_t sent, int64_t sendTotal, int64_t received, int64_t receiveTotal)> progress;
  // The status line and headers of the final response, before its body.
  std::function<void(const HttpResponseHead&)> onResponse;
  // When set, body bytes go here as they arrive instead of into the response; answering false cancels.
  std::function<bool(std::string_view)> onData;
  // Tell the failure observer when this transfer gives no usable reply (the exchanges with the application server).
  bool reportsFailure = false;
};

struct HttpRequest {
  std::string method = "GET";  // "GET", "POST" or another verb
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;                  // sent as it is when not empty or when the method is POST
  std::optional<HttpFilePart> file;  // a multipart/form-data body of one part instead of `body`
  HttpOptions options;
};

enum class HttpErrorKind { None, Refused, Timeout, TooLarge, Cancelled, Other };

struct HttpResponse {
  bool completed = false;  // a whole response came back (any status)
  long status = 0;
  std::vector<HttpHeader> headers;
  std::string contentType;
  std::string body;
  HttpErrorKind errorKind = HttpErrorKind::None;
  int errorCode = 0;  // libcurl's code when not completed
  std::string error;
  std::string header(std::string_view name) const;
};

HttpResponse httpTransfer(const HttpRequest& request);

// Why a transfer gave no usable reply, in a few words ("connection refused", "time-out", "HTTP status 502"); empty
// when a reply came with a 2xx status.
std::string failureCause(const HttpResponse& response);
// Told, on the thread of the transfer, of the cause of every transfer with `reportsFailure` that gave no usable
// reply, so the simulator can say why. Only the cause is passed: the address carries parameters that may be secret.
// Empty to stop.
void setFailureObserver(std::function<void(const std::string& cause)> observer);

// The kinds of transfer, each with one overall time-out: a service call, an upload, a picture, a web page.
enum class TransferKind { ServiceCall, Upload, Image, WebPage };

// The kind's time-out: the setting "net.<kind>TimeoutMs" (callTimeoutMs, uploadTimeoutMs, imageTimeoutMs,
// pageTimeoutMs) of the current context when set, else 30 s (an upload 120 s).
std::chrono::milliseconds transferTimeout(TransferKind kind);

// Connections opened by transfers so far in this process (kept connections reused are not counted).
uint64_t httpConnectionsOpened();

namespace detail {
// Why the libcurl at `path` could not serve the transfers (the loader's words, or the function it lacks), as a failed
// transfer reports it; "" when it could. Loads it, and keeps it loaded, without setting it up.
std::string curlLoadError(const char* path);
}  // namespace detail

}  // namespace plat
