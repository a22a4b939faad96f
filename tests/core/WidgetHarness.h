#pragma once
// A fresh application context with one key window whose root is a navigation stack, and the driver, for the tests
// of the shared widgets and pages.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

namespace widgets_test {

struct WidgetHarness {
  explicit WidgetHarness(std::map<std::string, std::string> settings = {}, std::filesystem::path resources = {})
      : app(std::move(settings), std::move(resources)) {
    root = std::make_shared<plat::ViewController>();
    nav = std::make_shared<plat::NavigationController>(root);
    window = std::make_shared<plat::Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }
  ~WidgetHarness() {
    window->setRootViewController(nullptr);
    window->setHidden(true);
  }

  // Puts the view on the root page's view.
  void show(const std::shared_ptr<plat::View>& view) {
    root->view()->addSubview(view);
    view->layoutIfNeeded();
  }

  testing_support::TestApp app;
  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<plat::Window> window;
  plat::Driver driver;
};

// Frames are kept as centre and bounds, so a frame read back may differ from the one set in the last bit.
inline ::testing::AssertionResult nearRect(const plat::Rect& actual, const plat::Rect& expected) {
  auto close = [](double a, double b) { return std::abs(a - b) < 1e-9; };
  if (close(actual.x(), expected.x()) && close(actual.y(), expected.y()) && close(actual.width(), expected.width()) &&
      close(actual.height(), expected.height())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
                                       << actual.height() << ") is not (" << expected.x() << ", " << expected.y()
                                       << ", " << expected.width() << ", " << expected.height() << ")";
}

inline ::testing::AssertionResult nearPoint(const plat::Point& actual, const plat::Point& expected) {
  return nearRect(plat::Rect(actual.x, actual.y, 0, 0), plat::Rect(expected.x, expected.y, 0, 0));
}

}  // namespace widgets_test
