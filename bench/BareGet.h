#pragma once
// The floors the client's calls are measured against, each on one libcurl handle kept across calls (so on one kept
// connection): a GET with the session's token header when one is given, plus one plain parse of the body; a form
// POST of given bytes.

#include <curl/curl.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace bench {

inline size_t appendTo(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// A handle for `url` with these headers (or none), its replies appended to `sink`.
inline CURL* keptHandle(const std::string& url, curl_slist* headers, std::string* sink) {
  CURL* handle = curl_easy_init();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TCP_NODELAY, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendTo);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, sink);
  return handle;
}

class BareGet {
 public:
  explicit BareGet(const std::string& url, const std::string& token = "") {
    if (!token.empty()) header_ = curl_slist_append(nullptr, ("x_access_token: " + token).c_str());
    handle_ = keptHandle(url, header_, &body_);
  }
  ~BareGet() {
    curl_easy_cleanup(handle_);
    if (header_) curl_slist_free_all(header_);
  }
  BareGet(const BareGet&) = delete;
  BareGet& operator=(const BareGet&) = delete;

  // The parsed body; a discarded value when the transfer failed or the body is no JSON.
  nlohmann::json operator()() {
    body_.clear();
    if (curl_easy_perform(handle_) != CURLE_OK) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(body_, nullptr, false);
  }

 private:
  curl_slist* header_ = nullptr;
  std::string body_;
  CURL* handle_ = nullptr;
};

// A POST of the bytes given, as a form with the token header, on a kept connection: the reply's text, or nothing
// when the transfer failed.
class BarePost {
 public:
  BarePost(const std::string& url, std::string body, const std::string& token) : body_(std::move(body)) {
    headers_ = curl_slist_append(nullptr, ("x_access_token: " + token).c_str());
    headers_ = curl_slist_append(headers_, "Content-Type: application/x-www-form-urlencoded");
    headers_ = curl_slist_append(headers_, "Expect:");
    handle_ = keptHandle(url, headers_, &reply_);
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.data());
  }
  ~BarePost() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
  }
  BarePost(const BarePost&) = delete;
  BarePost& operator=(const BarePost&) = delete;

  std::optional<std::string> operator()() {
    reply_.clear();
    if (curl_easy_perform(handle_) != CURLE_OK) return std::nullopt;
    return reply_;
  }

 private:
  std::string body_, reply_;
  curl_slist* headers_ = nullptr;
  CURL* handle_ = nullptr;
};

}  // namespace bench
