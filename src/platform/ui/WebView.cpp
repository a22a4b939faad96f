/*
 * Loads a URL or an HTML string, reduces the page to a title and plain text, and reports progress
 * to a weakly held delegate. Each load increments `generation_`. Callbacks posted to the main
 * queue carry the generation they belong to and are dropped once a newer load or `stopLoading` has
 * changed it. The fetch runs on the global queue and hands its result back on the main queue to
 * `finished`, which stores the status, calls `showPage` and notifies the delegate. A scroll view
 * subview is kept the size of the bounds.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Ascii.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/ui/Object.h"
#include "platform/ui/ScrollView.h"

namespace plat {

namespace {

bool isWebScheme(const std::string& url) {
  std::string lower = asciiLower(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

struct Fetched {
  long status = 0;
  std::string body;
  std::string error;
};

// A transfer that did not complete gives an error and status 0. A completed one, whatever its
// status code, gives its body and no error.
Fetched fetch(const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.options.followRedirects = true;
  request.options.timeout = transferTimeout(TransferKind::WebPage);
  // A page larger than this is not a page this view needs to keep.
  request.options.bodyLimit = 4 * 1024 * 1024;
  HttpResponse response = httpTransfer(request);
  Fetched out;
  if (!response.completed) {
    out.error = response.error;
  } else {
    out.status = response.status;
    out.body = std::move(response.body);
  }
  return out;
}

// Runs of whitespace become one space, and leading and trailing runs vanish: "  a \n b " gives "a
// b".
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
  // A delegate may veto the load; a vetoed load leaves the generation, the URL and the loading
  // state untouched.
  if (auto d = delegate_.lock(); d && !d->shouldStartLoad(*this, url, WebNavigationType::Other)) return;
  uint64_t generation = ++generation_;
  url_ = url;
  loading_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  // `didStartLoad` is posted rather than called, so it arrives after `loadRequest` returns and is
  // skipped if the load was superseded in the meantime.
  dispatch::main([weak, generation] {
    auto v = weak.lock();
    if (!v) return;
    auto* web = static_cast<WebView*>(v.get());
    if (web->generation_ != generation) return;
    if (auto d = web->delegate_.lock()) d->didStartLoad(*web);
  });
  // A non-web URL is reported as a failed load through `finished`, with no transfer made.
  if (!isWebScheme(url)) {
    dispatch::main([weak, generation] {
      if (auto v = weak.lock()) {
        static_cast<WebView*>(v.get())->finished(generation, 0, "", "unsupported URL");
      }
    });
    return;
  }
  // The view is held weakly, so it may be destroyed while the fetch runs; the result is then
  // dropped.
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
  // No delegate veto here. The string is shown as a completed load with status 200.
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
  // With no URL this does nothing. Otherwise the reload passes through the delegate's veto again.
  if (!url_.empty()) loadRequest(url_);
}

void WebView::stopLoading() {
  if (!loading_) return;
  // Stale callbacks are dropped by the new generation. A fetch already running still completes,
  // but its result is ignored and the delegate hears nothing.
  ++generation_;
  loading_ = false;
}

void WebView::finished(uint64_t generation, long status, std::string body, std::string error) {
  if (generation != generation_) return;
  loading_ = false;
  // Keeps the view alive while delegate callbacks run, since a callback might release it.
  auto keep = shared_from_this();
  // A failure leaves the previous status, title and text in place.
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
  std::string lower = asciiLower(html);
  // Searched in the lowered copy; its indices are used on the original, and 7 is the length of
  // "<title>".
  if (auto a = lower.find("<title>"); a != std::string::npos) {
    if (auto b = lower.find("</title>", a); b != std::string::npos)
      title_ = collapseSpaces(html.substr(a + 7, b - a - 7));
  }
  // The text without tags, scripts and styles.
  std::string text;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '<') {
      // At a script or style tag, the scan jumps to its closing tag. The closing tag is then
      // skipped as an ordinary tag by the '>' search below.
      for (const char* skip : {"script", "style"}) {
        std::string open = std::string("<") + skip;
        if (lower.compare(i, open.size(), open) == 0) {
          auto end = lower.find(std::string("</") + skip, i);
          i = end == std::string::npos ? html.size() : end;
          break;
        }
      }
      auto close = html.find('>', i);
      // A tag with no '>' ends the text there.
      if (close == std::string::npos) break;
      // Each tag becomes a space so words on either side do not join: "a<br>b" gives "a b".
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
  // While loading, the marker replaces the title.
  if (loading_) {
    s += " (loading)";
  } else if (!title_.empty()) {
    s.append(" ").append(quoteText(title_));
  }
  return s;
}

}  // namespace plat
