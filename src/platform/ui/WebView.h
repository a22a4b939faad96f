#pragma once
// A view that shows a web page: loads its address over HTTP(S) on the global queue and reports the start, the
// finish or the failure to its delegate on the main loop. A page the server answers with an error status is still
// a finished load (the server's page is shown); a failure is a load that got no answer (no connection, bad
// address, a scheme other than http and https). Only the page's title and text are kept. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {

class WebView;
class ScrollView;

enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Kinds of data turned into links, combined.
enum DataDetectorType : uint32_t {
  kDataDetectorNone = 0,
  kDataDetectorPhoneNumber = 1u << 0,
  kDataDetectorLink = 1u << 1,
  kDataDetectorAddress = 1u << 2,
  kDataDetectorCalendarEvent = 1u << 3,
  kDataDetectorAll = 0xFFFFFFFFu,
};

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool shouldStartLoad(WebView& /*view*/, const std::string& /*url*/, WebNavigationType /*type*/) {
    return true;
  }
  virtual void didStartLoad(WebView& /*view*/) {}
  virtual void didFinishLoad(WebView& /*view*/) {}
  virtual void didFailLoad(WebView& /*view*/, const std::string& /*error*/) {}
};

class WebView : public View {
 public:
  WebView();
  explicit WebView(const Rect& frame);
  ~WebView() override;

  const WeakRef<WebViewDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Asks the delegate, then starts loading (didStartLoad is called on the main loop).
  void loadRequest(const std::string& url);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reload();
  void stopLoading();
  bool isLoading() const { return loading_; }
  const std::string& url() const { return url_; }
  // The status of the last finished load (0 before any).
  long statusCode() const { return status_; }
  // The page's <title>, and its text without tags.
  const std::string& pageTitle() const { return title_; }
  const std::string& pageText() const { return text_; }
  uint32_t dataDetectorTypes() const { return detectors_; }
  void setDataDetectorTypes(uint32_t types) { detectors_ = types; }
  ScrollView& scrollView() { return *scroll_; }

  void layoutSubviews() override;
  std::string describeDetails() const override;
  bool describesSubviews() const override { return false; }

  // Time a load may take before it fails.
  static constexpr long kTimeoutSeconds = 30;

 private:
  void finished(uint64_t generation, long status, std::string body, std::string error);
  void showPage(const std::string& html);

  WeakRef<WebViewDelegate> delegate_;
  std::shared_ptr<ScrollView> scroll_;
  std::string url_;
  std::string title_, text_;
  long status_ = 0;
  bool loading_ = false;
  uint64_t generation_ = 0;
  uint32_t detectors_ = kDataDetectorPhoneNumber;
};

}  // namespace plat
