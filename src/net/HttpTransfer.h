#pragma once
// One blocking HTTP exchange over libcurl, for the connector and the uploader. Every call stands alone (a fresh
// handle, no cookies); the calling thread blocks until the exchange ends. Never throws.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace it_net {

struct HttpHeader {
  std::string name;
  std::string value;  // may be empty: the header is still sent
};

struct HttpOutcome {
  bool completed = false;  // a response came back (any status)
  long status = 0;
  std::string contentType;
  std::string body;
  int errorCode = 0;  // the transfer's error when not completed
  std::string error;
};

// A file part of a multipart/form-data body: from a file on disk (streamed) or from bytes in memory.
struct MultipartFile {
  std::string partName;
  std::string fileName;
  std::string contentType;
  std::optional<std::string> path;
  std::string bytes;
};

// Why an exchange gave no usable reply, in a few words ("connection refused", "time-out", "HTTP status 502"); empty
// when a reply came with a 2xx status.
std::string failureCause(const HttpOutcome& outcome);
// Told, on the thread of the exchange, of the cause of every exchange that gave no usable reply, so the simulator
// can say why. Only the cause is passed: the address carries parameters that may be secret. Empty to stop.
void setFailureObserver(std::function<void(const std::string& cause)> observer);

HttpOutcome httpGet(const std::string& url, const std::vector<HttpHeader>& headers);
HttpOutcome httpPost(const std::string& url, const std::vector<HttpHeader>& headers, const std::string& body);
HttpOutcome httpPostMultipart(const std::string& url, const MultipartFile& file);

}  // namespace it_net
