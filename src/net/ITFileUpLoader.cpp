/*
 * Posts parameters as a multipart/form-data body and reports progress and outcome to the delegate
 * under imageKey. startReceiveWithStream builds the body with multipartBody and starts a
 * connection whose callbacks each hold a shared pointer to the uploader. The callbacks record the
 * status, gather the reply and pass on progress. Finishing or failing ends in stopReceive, which
 * drops the connection, sets result_ and tells the delegate.
 */
#include "net/ITFileUpLoader.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/UrlConnection.h"
#include "platform/foundation/Utf.h"
#include "store/ITPathService.h"

namespace {

// Reads the whole file as bytes; a path that cannot be opened yields an empty string, so its part
// goes out empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Example: "/tmp/a/b.jpg" gives "b.jpg"; a path without a slash comes back whole.
std::string lastPathComponent(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each part opens with "--" and the boundary, then its headers, a blank line, the value and CRLF.
void textPart(std::string& body, const std::string& key, const std::string& text) {
  body += "--" + std::string(ITFileUpLoader::kBoundary) + "\r\n";
  body += "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n";
  body += text + "\r\n";
}

void filePart(std::string& body, const std::string& key, const std::string& fileName, const char* type,
              const std::string& bytes) {
  body += "--" + std::string(ITFileUpLoader::kBoundary) + "\r\n";
  body += "Content-Disposition: form-data; name=\"" + key + "\"; filename=\"" + fileName + "\"\r\n";
  body += std::string("Content-Type: ") + type + "\r\n\r\n";
  body += bytes + "\r\n";
}

}  // namespace

void ITFileUpLoader::startUploader(const std::string& fileName) {
  if (fileName.empty()) return;
  fileName_ = fileName;
  if (fileType == 1) ITPathService::pathForPathName("photo");
}

std::string ITFileUpLoader::multipartBody(const Parameters& parameters) {
  std::string body;
  for (const auto& [key, value] : parameters) {
    if (auto* text = std::get_if<std::string>(&value)) {
      textPart(body, key, *text);
    } else if (auto* data = std::get_if<Data>(&value)) {
      filePart(body, key, key, "image/*", data->bytes);
    } else if (auto* file = std::get_if<FileURL>(&value)) {
      filePart(body, key, lastPathComponent(file->path), "application/octet-stream", readFile(file->path));
    } else if (auto* list = std::get_if<std::vector<Element>>(&value)) {
      for (const auto& element : *list) {
        if (auto* t = std::get_if<std::string>(&element)) textPart(body, key, *t);
        if (auto* d = std::get_if<Data>(&element)) filePart(body, key, key, "image/*", d->bytes);
      }
    }
  }
  body += "--" + std::string(kBoundary) + "--\r\n";
  return body;
}

void ITFileUpLoader::startReceiveWithStream(const std::string& urlString, const Parameters& parameters) {
  // An empty address reports failure to the delegate at once. Otherwise any earlier connection is
  // cancelled before the buffer and status are reset, so each upload starts from an empty buffer
  // and status 0.
  if (urlString.empty()) {
    stopReceive(false, true);
    return;
  }
  receiving_ = true;
  result_ = true;
  if (connection_) {
    connection_->cancel();
    connection_.reset();
  }
  received_.clear();
  status_ = 0;
  plat::UrlRequest request;
  request.url = urlString;
  request.method = "POST";
  request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + std::string(kBoundary));
  request.body = multipartBody(parameters);
  lastRequestUrl_ = urlString;
  IT_LOG("URL:" + urlString);
  // shared_from_this needs the uploader to be owned by a std::shared_ptr, or it throws
  // std::bad_weak_ptr. The captured pointers keep the uploader alive while the connection holds
  // its callbacks.
  auto self = shared_from_this();
  connection_ = plat::UrlConnection::start(
      std::move(request), {[self](int64_t written, int64_t expected) { self->didSendBodyData(written, expected); },
                           [self](const plat::UrlResponse& response) { self->didReceiveResponse(response); },
                           [self](std::string_view data) { self->didReceiveData(data); },
                           [self](const plat::Error& error) { self->didFailWithError(error); },
                           [self] { self->connectionDidFinishLoading(); }});
}

void ITFileUpLoader::didReceiveResponse(const plat::UrlResponse& response) {
  status_ = response.statusCode;
  // A 504 is only logged, but its status stays recorded, so the finish that follows counts the
  // upload as failed.
  if (response.statusCode == 504) {
    IT_LOG("Session timeout, rebuild...");
    return;
  }
  std::string retCode = response.header("retCode");
  // A retCode other than "0" is only logged; it never changes the outcome.
  if (retCode != "0") IT_LOG("retCode:" + (retCode.empty() ? std::string("(null)") : retCode));
}

void ITFileUpLoader::didReceiveData(std::string_view data) {
  received_.append(data);
  plat::logReply(__func__, "Receive:" + std::to_string(data.size()) + ", ", status_, data);
}

void ITFileUpLoader::didSendBodyData(int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite) {
  IT_LOG("Send:" + std::to_string(totalBytesWritten) + " / " + std::to_string(totalBytesExpectedToWrite));
  if (delegate) delegate->imageDidUploader(imageKey, totalBytesWritten, totalBytesExpectedToWrite);
}

void ITFileUpLoader::didFailWithError(const plat::Error& error) {
  IT_LOG("Receive error:" + std::to_string(error.code) + ", " + error.description);
  stopReceive(false, true);
}

void ITFileUpLoader::connectionDidFinishLoading() {
  IT_LOG("connectionDidFinishLoading");
  // An error page is no upload, however completely it arrived.
  stopReceive(status_ >= 200 && status_ <= 299, true);
}

// On success returnString takes the gathered reply and the delegate hears success. On failure
// returnString keeps its earlier value, and the delegate hears only when broadcast is set.
void ITFileUpLoader::stopReceive(bool isSuccess, bool broadcast) {
  receiving_ = false;
  if (connection_) {
    connection_->cancel();
    connection_.reset();
  }
  lastRequestUrl_.clear();
  result_ = isSuccess;
  if (isSuccess) {
    // Bytes that are no UTF-8 give no text, as the platform's decoding does.
    returnString = plat::isValidUtf8(received_) ? received_ : std::string();
    if (delegate) delegate->imageDidUploader(imageKey);
  } else if (broadcast) {
    IT_LOG("sendFail");
    if (delegate) delegate->imageDidUploaderFail(imageKey);
  }
}

void ITFileUpLoader::cancelUploader() {
  stopReceive(false, false);
  delegate.reset();
}
