#pragma once
// What page tests say to the fake server and read back from it, and the small things they put around a page:
// answering an operation with the service's reply envelope, the parameters each call carried, one page of a list
// with the server's total, a folder of pictures for the photo library, and the toast line of a screen.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeServer.h"

namespace testing_support {

// Answers every call of service/method with the envelope {code, msg, result}; a null result is left out, as the
// server leaves it out of replies that carry none.
void answer(FakeServer& server, const std::string& service, const std::string& method, const nlohmann::json& result,
            const std::string& code = "SUCCESS", const std::string& msg = "");

// The parameters of each call of service/method the server received, oldest first.
std::vector<nlohmann::json> sent(const FakeServer& server, const std::string& service, const std::string& method);

// One page of a list reply's result: the rows and the page model with the server's total. A vector keeps a single
// row from being taken for the list itself. `pageSize` is left out of the page model when none is given.
nlohmann::json listPage(const std::vector<nlohmann::json>& rows, int pageNo, int totalSize,
                        std::optional<int> pageSize = 20);

// A new folder under the system's temporary folder holding `count` small PNG pictures named a.png, b.png, ...;
// removed by the caller.
std::filesystem::path makePictures(const std::string& prefix, int count);

// The last toast line of a screen's text, or "".
std::string toastLine(const std::string& screen);

}  // namespace testing_support
