#include "platform/foundation/UrlConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MainLoop.h"

namespace plat {

struct UrlConnection::State {
  std::atomic<bool> cancelled{false};
  bool finished = false;             // main thread only
  UrlConnectionCallbacks callbacks;  // main thread only
};

namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Lives on the pool thread for one transfer and posts what happens to the main loop.
struct Transfer {
  MainLoop* loop;
  std::shared_ptr<UrlConnection::State> state;
  UrlResponse pending;
  int64_t lastSent = -1;

  template <class F>
  void post(F&& report) {
    loop->post([state = state, report = std::forward<F>(report)]() mutable {
      if (!state->cancelled && !state->finished) report(*state);
    });
  }

  void header(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
      pending = UrlResponse{};
      auto space = line.find(' ');
      if (space != std::string_view::npos)
        pending.statusCode = std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
      return;
    }
    std::string_view content = trimmed(line);
    if (content.empty()) {
      // A 1xx block is followed by the real one.
      if (pending.statusCode >= 200) {
        post([response = pending](UrlConnection::State& s) {
          if (auto f = s.callbacks.didReceiveResponse) f(response);
        });
      }
      return;
    }
    auto colon = content.find(':');
    if (colon == std::string_view::npos) return;
    pending.headers.emplace_back(std::string(trimmed(content.substr(0, colon))),
                                 std::string(trimmed(content.substr(colon + 1))));
  }
};

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->header(std::string_view(data, size * count));
  return size * count;
}

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->state->cancelled) return 0;
  t->post([bytes = std::string(data, size * count)](UrlConnection::State& s) {
    if (auto f = s.callbacks.didReceiveData) f(bytes);
  });
  return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
  auto* t = static_cast<Transfer*>(user);
  if (t->state->cancelled) return 1;
  if (upNow > 0 && upNow != t->lastSent) {
    t->lastSent = upNow;
    t->post([written = int64_t{upNow}, expected = int64_t{upTotal}](UrlConnection::State& s) {
      if (auto f = s.callbacks.didSendBodyData) f(written, expected);
    });
  }
  return 0;
}

void run(const UrlRequest& request, Transfer& t) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // Send the body at once rather than waiting for the server's go-ahead.
  headers = curl_slist_append(headers, "Expect:");
  CURLcode rc = CURLE_FAILED_INIT;
  char errorText[CURL_ERROR_SIZE] = {0};
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (request.method == "POST" || !request.body.empty()) {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }
    if (request.method != "GET" && request.method != "POST") {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
  }
  curl_slist_free_all(headers);
  auto last = [](UrlConnection::State& s) {
    s.finished = true;
    return std::exchange(s.callbacks, {});
  };
  if (rc == CURLE_OK) {
    t.post([last](UrlConnection::State& s) {
      if (auto f = last(s).didFinishLoading) f();
    });
  } else {
    Error error{"plat.url", rc, errorText[0] ? errorText : curl_easy_strerror(rc)};
    t.post([last, error](UrlConnection::State& s) {
      if (auto f = last(s).didFailWithError) f(error);
    });
  }
}

}  // namespace

std::string UrlResponse::header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (sameName(n, name)) return v;
  }
  return "";
}

std::shared_ptr<UrlConnection> UrlConnection::start(UrlRequest request, UrlConnectionCallbacks callbacks) {
  auto state = std::make_shared<State>();
  state->callbacks = std::move(callbacks);
  auto& app = Application::current();
  app.globalQueue().post([state, loop = &app.mainLoop(), request = std::move(request)] {
    Transfer t{loop, state, {}, -1};
    run(request, t);
  });
  return std::make_shared<UrlConnection>(state);
}

void UrlConnection::cancel() {
  state_->cancelled = true;
  state_->callbacks = {};
}

bool UrlConnection::isFinished() const { return state_->finished; }

}  // namespace plat
