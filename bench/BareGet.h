#pragma once
// The floor the client's calls are measured against: a GET on one libcurl handle kept across calls (so on one kept
// connection), with the session's token header when one is given, plus one plain parse of the body.

#include <curl/curl.h>

#include <nlohmann/json.hpp>
#include <string>

namespace bench {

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
  static size_t appendTo(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
  }

  CURL* handle_;
  curl_slist* header_ = nullptr;
  std::string body_;
};

}  // namespace bench
