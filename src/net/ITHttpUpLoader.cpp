/*
 * Sends one JPEG picture as a multipart POST, either from a file on disk or encoded from an image,
 * and hands the parsed JSON reply or an error to callbacks. The entry points build the file part
 * with jpegPart and pass it to start. start encodes the image, transfers and judges the reply on
 * the background pool, logs the outcome, then calls exactly one of the two callbacks on the main
 * loop. failureTextKey turns a failed upload's error into a strings-table key.
 */
#include "net/ITHttpUpLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "net/TextChecks.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Log.h"

using Json = nlohmann::json;

namespace {

// Log tag used for every message an upload writes.
constexpr std::string_view kName = "ITHttpUpLoader::upload";
// The upload's reply is a short JSON record.
constexpr size_t kReplyLimit = 1024 * 1024;
constexpr std::string_view kAcceptedTypes[] = {"application/json", "text/json", "text/javascript", "text/html"};

// Reduces a Content-Type header to its bare media type, dropping parameters, spaces and case:
// "Text/HTML; charset=utf-8" gives "text/html".
std::string mimeType(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type;
}

// The reply as the HTTP client judges it: a 2xx status, an accepted content type and a JSON body; else an error.
std::optional<plat::Error> judge(const plat::HttpResponse& outcome, Json& reply) {
  // A transfer that got no response at all keeps the transport's own code and message, under its
  // own domain.
  if (!outcome.completed) return plat::Error{"plat.url", outcome.errorCode, outcome.error};
  if (outcome.status < 200 || outcome.status > 299) {
    return plat::Error{"plat.http", outcome.status,
                       "Request failed: unacceptable status (" + std::to_string(outcome.status) + ")"};
  }
  std::string type = mimeType(outcome.contentType);
  if (std::find(std::begin(kAcceptedTypes), std::end(kAcceptedTypes), type) == std::end(kAcceptedTypes)) {
    return plat::Error{"plat.http", outcome.status, "Request failed: unacceptable content-type: " + type};
  }
  // Any refusal by the bounded parser, including a body over kReplyLimit, is reported the same
  // way, as a reply that is not JSON.
  if (plat::parseBoundedJson(outcome.body, reply) != plat::JsonRefusal::None) {
    return plat::Error{"plat.http", outcome.status, "The reply is not JSON"};
  }
  return std::nullopt;
}

// The refusals a page can say more of than that the upload failed: each by the code the server answers it with.
constexpr std::pair<int64_t, const char*> kRefusalKeys[] = {{507, "UPLOADS_FULL"}, {413, "FILE_TOO_LARGE"}};

// Sends on the background pool (encoding the image there first in the image form) and answers on the main loop.
void start(plat::HttpFilePart file, std::shared_ptr<const plat::Image> image, const std::string& url,
           ITHttpUpLoader::ErrorCallback error, std::function<void(const Json&)> done) {
  plat::dispatch::global([file = std::move(file), image = std::move(image), url, error = std::move(error),
                          done = std::move(done)]() mutable {
    std::optional<plat::Error> failure;
    auto reply = std::make_shared<Json>();
    // Without a path, the bytes come from encoding the image here on the pool at JPEG quality 0.1.
    // A missing image or an empty encoding fails before any request is sent.
    if (!file.path) {
      if (image) file.bytes = image->jpegData(0.1);
      if (file.bytes.empty()) failure = plat::Error{"plat.image", 0, "No image to send as JPEG"};
    }
    plat::HttpResponse outcome;
    if (!failure) {
      plat::HttpRequest request;
      request.method = "POST";
      request.url = url;
      request.file = std::move(file);
      request.options.timeout = plat::transferTimeout(plat::TransferKind::Upload);
      request.options.bodyLimit = kReplyLimit;
      request.options.reportsFailure = true;
      outcome = plat::httpTransfer(request);
      failure = judge(outcome, *reply);
    }
    if (failure) {
      plat::log(kName, "Error: " + failure->description);
    } else {
      plat::logReply(kName, url + " ", outcome.status, outcome.body);
    }
    // The parsed reply travels as a shared pointer, so the JSON is not copied into the main-loop
    // task.
    plat::dispatch::main([failure, reply, error, done] {
      if (failure) {
        error(*failure);
      } else {
        done(*reply);
      }
    });
  });
}

plat::HttpFilePart jpegPart(const std::string& fileName) {
  plat::HttpFilePart file;
  file.partName = "file";
  file.fileName = net::isBlankText(fileName) ? "filename.jpg" : fileName;
  file.contentType = "image/jpeg";
  return file;
}

}  // namespace

void ITHttpUpLoader::uploadPath(const std::string& filePath, const std::string& url, const std::string& fileName,
                                ErrorCallback error, ReplyCallback done) {
  auto file = jpegPart(fileName);
  file.path = filePath;
  start(std::move(file), nullptr, url, std::move(error), std::move(done));
}

void ITHttpUpLoader::uploadImage(std::shared_ptr<const plat::Image> image, const std::string& url,
                                 const std::string& fileName, ErrorCallback error, ReplyCallback done) {
  start(jpegPart(fileName), std::move(image), url, std::move(error), std::move(done));
}

// Both callbacks do nothing, so the only trace of the outcome is the log line written by start.
void ITHttpUpLoader::uploadFileWithFilePath(const std::string& filePath, const std::string& userverURLrl) {
  uploadPath(
      filePath, userverURLrl, "filename.jpg", [](const plat::Error&) {}, [](const Json&) {});
}

std::string ITHttpUpLoader::failureTextKey(const plat::Error& error) {
  if (error.domain == "plat.http") {
    // Only HTTP-level errors are mapped, by their status: a 507 answer becomes "UPLOADS_FULL".
    // Transport errors (domain "plat.url"), encoding failures, and content-type or JSON errors on
    // a 2xx status all fall through to kUploadFailedKey.
    for (const auto& [status, key] : kRefusalKeys) {
      if (error.code == status) return key;
    }
  }
  return kUploadFailedKey;
}
