/*
 * Shows one address in a full-screen web view. The constructor stores the address, and loadView
 * builds a root view holding the web view. viewDidLoad styles the web view, makes this page its
 * delegate, starts the request and installs a back item that dismisses the page. The load
 * callbacks pair the network activity indicator with the base page's loading overlay.
 */
#include "core/ITBaseWebViewController.h"

#include "core/UIBarButtonItem+Extension.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"

ITBaseWebViewController::ITBaseWebViewController(std::string urlStr) : urlStr_(std::move(urlStr)) {
  setTitle("协议详情");
}

std::shared_ptr<ITBaseWebViewController> ITBaseWebViewController::initWithUrlStr(const std::string& urlStr) {
  return std::make_shared<ITBaseWebViewController>(urlStr);
}

void ITBaseWebViewController::loadView() {
  auto root = std::make_shared<plat::View>(plat::Screen::current().bounds());
  webView = plat::makeView<plat::WebView>("webView", root->bounds());
  // The mask keeps the web view filling the root when the root's bounds change.
  webView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root->addSubview(webView);
  setView(root);
}

void ITBaseWebViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  webView->setBackgroundColor(plat::Color::rgb(230, 230, 230));
  webView->setDataDetectorTypes(plat::kDataDetectorNone);
  // The delegate is set before loadRequest, so the start callback is not missed.
  webView->setDelegate(plat::WeakRef<plat::WebViewDelegate>(self<ITBaseWebViewController>()));
  webView->loadRequest(urlStr_);
  auto backItem = UIBarButtonItemExtension::itemWithTarget(
      self<ITBaseWebViewController>(), &ITBaseWebViewController::back, "icon_goback_normal", "icon_goback_highlight");
  backItem->setIdentifier("backItem");
  // The item and, when it has one, its custom view both get the identifier.
  if (auto view = backItem->customView()) view->setIdentifier("backItem");
  navigationItem().setLeftBarButtonItem(backItem);
}

void ITBaseWebViewController::back() { dismissViewController(true); }

void ITBaseWebViewController::didStartLoad(plat::WebView&) {
  plat::UiApplication::shared().setNetworkActivityIndicatorVisible(true);
  showLoading();
}

void ITBaseWebViewController::didFinishLoad(plat::WebView&) { loadEnded(); }

// A failure ends the indicators just as a finished load does.
void ITBaseWebViewController::didFailLoad(plat::WebView&, const std::string&) { loadEnded(); }

void ITBaseWebViewController::loadEnded() {
  plat::UiApplication::shared().setNetworkActivityIndicatorVisible(false);
  dismissLoading();
}
