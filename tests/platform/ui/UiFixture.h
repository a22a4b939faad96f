#pragma once
// A fresh context with a key window for toolkit tests, and a page that records its appearance events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/platform/TestContext.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  // Makes a key window with the root and shows it.
  void show(std::shared_ptr<plat::ViewController> root) {
    window = std::make_shared<plat::Window>();
    window->setRootViewController(std::move(root));
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }

  testing_support::TestContext app;
  plat::Driver driver;
  std::shared_ptr<plat::Window> window;
};

// Appends "<name>.<event>" to a shared log for each appearance event and viewDidLoad.
class RecordingPage : public plat::ViewController {
 public:
  RecordingPage(std::string name, std::shared_ptr<std::vector<std::string>> log)
      : name_(std::move(name)), log_(std::move(log)) {
    setTitle(name_);
  }
  void viewDidLoad() override { log_->push_back(name_ + ".didLoad"); }
  void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace ui_test
