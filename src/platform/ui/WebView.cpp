#include "platform/ui/WebView.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Object.h"
#include "platform/ui/ScrollView.h"

namespace plat {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  // A page larger than this is not a page this view needs to keep.
  constexpr size_t kLimit = 4 * 1024 * 1024;
  size_t n = size * count;
  if (body->size() + n > kLimit) return 0;
  body->append(data, n);
  return n;
}

bool isWebScheme(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

struct Fetched {
  long status = 0;
  std::string body;
  std::string error;
};

Fetched fetch(const std::string& url) {
  Fetched out;
  initCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "the connection could not be set up";
    return out;
  }
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, WebView::kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  CURLcode rc = curl_easy_perform(curl);
  if (rc != CURLE_OK) {
    out.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  } else {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  }
  curl_easy_cleanup(curl);
  return out;
}

std::string collapseSpaces(const std::string& s) {
  std::string out;
  bool space = false;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace

WebView::WebView() : scroll_(std::make_shared<ScrollView>()) { addSubview(scroll_); }

WebView::WebView(const Rect& frame) : View(frame), scroll_(std::make_shared<ScrollView>()) { addSubview(scroll_); }

WebView::~WebView() = default;

void WebView::layoutSubviews() { scroll_->setFrame(bounds()); }

void WebView::loadRequest(const std::string& url) {
  if (auto d = delegate_.lock(); d && !d->shouldStartLoad(*this, url, WebNavigationType::Other)) return;
  uint64_t generation = ++generation_;
  url_ = url;
  loading_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  dispatch::main([weak, generation] {
    auto v = weak.lock();
    if (!v) return;
    auto* web = static_cast<WebView*>(v.get());
    if (web->generation_ != generation) return;
    if (auto d = web->delegate_.lock()) d->didStartLoad(*web);
  });
  if (!isWebScheme(url)) {
    dispatch::main([weak, generation] {
      if (auto v = weak.lock()) {
        static_cast<WebView*>(v.get())->finished(generation, 0, "", "unsupported URL");
      }
    });
    return;
  }
  dispatch::global([weak, generation, url] {
    Fetched f = fetch(url);
    dispatch::main([weak, generation, f = std::move(f)]() mutable {
      if (auto v = weak.lock()) {
        static_cast<WebView*>(v.get())->finished(generation, f.status, std::move(f.body), std::move(f.error));
      }
    });
  });
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  uint64_t generation = ++generation_;
  url_ = baseURL;
  loading_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  dispatch::main([weak, generation, html] {
    auto v = weak.lock();
    if (!v) return;
    auto* web = static_cast<WebView*>(v.get());
    if (web->generation_ != generation) return;
    if (auto d = web->delegate_.lock()) d->didStartLoad(*web);
    web->finished(generation, 200, html, "");
  });
}

void WebView::reload() {
  if (!url_.empty()) loadRequest(url_);
}

void WebView::stopLoading() {
  if (!loading_) return;
  ++generation_;
  loading_ = false;
}

void WebView::finished(uint64_t generation, long status, std::string body, std::string error) {
  if (generation != generation_) return;
  loading_ = false;
  auto keep = shared_from_this();
  if (!error.empty()) {
    if (auto d = delegate_.lock()) d->didFailLoad(*this, error);
    return;
  }
  status_ = status;
  showPage(body);
  if (auto d = delegate_.lock()) d->didFinishLoad(*this);
}

void WebView::showPage(const std::string& html) {
  title_.clear();
  std::string lower = html;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (auto a = lower.find("<title>"); a != std::string::npos) {
    if (auto b = lower.find("</title>", a); b != std::string::npos)
      title_ = collapseSpaces(html.substr(a + 7, b - a - 7));
  }
  // The text without tags, scripts and styles.
  std::string text;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '<') {
      for (const char* skip : {"script", "style"}) {
        std::string open = std::string("<") + skip;
        if (lower.compare(i, open.size(), open) == 0) {
          auto end = lower.find(std::string("</") + skip, i);
          i = end == std::string::npos ? html.size() : end;
          break;
        }
      }
      auto close = html.find('>', i);
      if (close == std::string::npos) break;
      text += ' ';
      i = close + 1;
      continue;
    }
    text += html[i++];
  }
  text_ = collapseSpaces(text);
  setNeedsDisplay();
}

std::string WebView::describeDetails() const {
  std::string s = url_.empty() ? "" : url_;
  if (loading_) {
    s += " (loading)";
  } else if (!title_.empty()) {
    s.append(" ").append(quoteText(title_));
  }
  return s;
}

}  // namespace plat
