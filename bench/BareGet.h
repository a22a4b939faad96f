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

class BareGet {
 public:
  explicit BareGet(const std::string& url, const std::string& token = "") : handle_(curl_easy_init()) {
    if (!token.empty()) header_ = curl_slist_append(nullptr, ("x_access_token: " + token).c_str());
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    if (header_) curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, header_);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &body_);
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
  CURL* handle_;
  curl_slist* header_ = nullptr;
  std::string body_;
};

// A POST of the bytes given, as a form with the token header, on a kept connection: the reply's text, or nothing
// when the transfer failed.
class BarePost {
 public:
  BarePost(const std::string& url, std::string body, const std::string& token) : handle_(curl_easy_init()) {
    body_ = std::move(body);
    headers_ = curl_slist_append(nullptr, ("x_access_token: " + token).c_str());
    headers_ = curl_slist_append(headers_, "Content-Type: application/x-www-form-urlencoded");
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply_);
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
  CURL* handle_;
  curl_slist* headers_ = nullptr;
  std::string body_, reply_;
};

}  // namespace bench
