#pragma once
// The agreement page: a web page titled "协议详情" showing one address, with a back item that dismisses it (it is
// presented modally). The loading indicators show while the page loads. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "platform/ui/WebView.h"

class ITBaseWebViewController : public ITBaseViewController, public plat::WebViewDelegate {
 public:
  explicit ITBaseWebViewController(std::string urlStr);
  static std::shared_ptr<ITBaseWebViewController> initWithUrlStr(const std::string& urlStr);

  void loadView() override;
  void viewDidLoad() override;
  void back();

  void didStartLoad(plat::WebView& view) override;
  void didFinishLoad(plat::WebView& view) override;
  void didFailLoad(plat::WebView& view, const std::string& error) override;

  const std::string& urlStr() const { return urlStr_; }
  std::shared_ptr<plat::WebView> webView;

 private:
  void loadEnded();
  std::string urlStr_;
};
