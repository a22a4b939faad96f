#pragma once
// A fresh platform context for one test: its own app home in a temporary folder, the virtual clock and the log
// captured in memory. The platform's own tests need nothing more; the client's tests build on it (TestApp).

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Application.h"

namespace testing_support {

class TestContext {
 public:
  // `resources`: a bundle folder of the test's own (a fixture database, say); empty for the built bundle.
  // `clock`: the virtual one unless a test checks a contract that both clocks keep.
  explicit TestContext(std::map<std::string, std::string> settings = {}, std::filesystem::path resources = {},
                       plat::ClockKind clock = plat::ClockKind::Virtual);
  virtual ~TestContext();
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  plat::Application& app() { return *app_; }
  const std::filesystem::path& homePath() const { return home_; }
  void runUntilIdle();
  void advance(plat::Duration d);

  // Everything logged so far, joined.
  std::string logText() const;

 protected:
  // Ends the context (its workers included) before what it talks to goes; the folder stays until destruction.
  void close();

 private:
  std::filesystem::path home_;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<plat::Application> app_;
};

// A new empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path makeTempDir(const std::string& prefix);

// The permission bits of a file or folder (0 when it cannot be read), for the tests of what may read a user's files.
int fileMode(const std::filesystem::path& path);

}  // namespace testing_support
