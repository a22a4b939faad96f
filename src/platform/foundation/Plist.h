#pragma once
// Property-list files (XML or binary) read into JSON values and written back as XML. Integers, reals, booleans,
// strings, arrays and dictionaries map one to one; dates and data become strings; JSON null is left out.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace plat {

std::optional<nlohmann::json> readPlist(const std::filesystem::path& file);
std::optional<nlohmann::json> parsePlist(std::string_view bytes);
bool writePlist(const std::filesystem::path& file, const nlohmann::json& value, bool ownerOnly = true);

}  // namespace plat
