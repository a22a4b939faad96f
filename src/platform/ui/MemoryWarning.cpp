#include "platform/ui/MemoryWarning.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

// Every page of the tree: the page, its children, and what it presents.
void collect(const std::shared_ptr<ViewController>& page, std::vector<std::shared_ptr<ViewController>>& pages) {
  // A container answers for what its child presents too: each page once.
  if (!page || std::find(pages.begin(), pages.end(), page) != pages.end()) return;
  pages.push_back(page);
  for (const auto& child : page->childViewControllers()) collect(child, pages);
  collect(page->presentedViewController(), pages);
}

}  // namespace

void postMemoryWarning() {
  Application::current().notificationCenter().post(kApplicationDidReceiveMemoryWarningNotification);
  // As on the phone, the pages hear of it too: every page of the windows, collected first, since a page may let
  // others go while it hears of it.
  std::vector<std::shared_ptr<ViewController>> pages;
  for (const auto& window : UiApplication::shared().windows()) collect(window->rootViewController(), pages);
  for (const auto& page : pages) page->didReceiveMemoryWarning();
}

}  // namespace plat
