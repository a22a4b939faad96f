/*
 * Builds the replies page tests register and reads back what the fake received. `answer` wraps a
 * result in the service envelope and passes it to `FakeServer::reply`. `sent` maps each matching
 * recorded request to its parameters. `listPage` shapes one page of a list, `makePictures` writes
 * 4×3 PNG files, and `toastLine` picks a toast out of screen text.
 */
#include "support/PageTest.h"

#include <fstream>
#include <sstream>

#include "platform/graphics/Image.h"
#include "support/TestApp.h"

namespace testing_support {

void answer(FakeServer& server, const std::string& service, const std::string& method, const nlohmann::json& result,
            const std::string& code, const std::string& msg) {
  nlohmann::json envelope = {{"code", code}, {"msg", msg}};
  if (!result.is_null()) envelope["result"] = result;
  server.reply(service, method, envelope.dump());
}

std::vector<nlohmann::json> sent(const FakeServer& server, const std::string& service, const std::string& method) {
  std::vector<nlohmann::json> params;
  for (const auto& r : server.requests(service, method)) params.push_back(r.params());
  return params;
}

nlohmann::json listPage(const std::vector<nlohmann::json>& rows, int pageNo, int totalSize,
                        std::optional<int> pageSize) {
  nlohmann::json model = {{"pageNo", pageNo}, {"totalSize", totalSize}};
  if (pageSize) model["pageSize"] = *pageSize;
  // Wrapping the rows in json keeps them an array even when there is a single row.
  return {{"pageModel", model}, {"list", nlohmann::json(rows)}};
}

std::filesystem::path makePictures(const std::string& prefix, int count) {
  auto folder = makeTempDir(prefix);
  for (int n = 0; n < count; ++n) {
    plat::Image picture(4, 3);
    // Names come from 'a' plus the index, so files 0, 1 and 2 are a.png, b.png and c.png.
    std::ofstream(folder / (std::string(1, static_cast<char>('a' + n)) + ".png"), std::ios::binary)
        << picture.pngData();
  }
  return folder;
}

std::string toastLine(const std::string& screen) {
  std::istringstream lines(screen);
  std::string line, last;
  while (std::getline(lines, line)) {
    // The marker may appear anywhere in a line, and a later toast replaces an earlier one.
    if (line.find("toast: ") != std::string::npos) last = line;
  }
  return last;
}

}  // namespace testing_support
