#include "KeptUploads.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "DemoRandom.h"

namespace demo {

namespace {

constexpr std::string_view kPartPrefix = ".part-";
constexpr std::string_view kKeptSuffix = ".jpg";
constexpr size_t kNameHexDigits = 32;

bool isHex(std::string_view text) {
  if (text.size() != kNameHexDigits) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
  }
  return true;
}

bool isKeptName(std::string_view name) {
  return name.size() == kNameHexDigits + kKeptSuffix.size() && name.ends_with(kKeptSuffix) &&
         isHex(name.substr(0, kNameHexDigits));
}

bool isPartName(std::string_view name) {
  return name.starts_with(kPartPrefix) && isHex(name.substr(kPartPrefix.size()));
}

// Removes what the uploads left in the folder, and nothing else of it.
void removeOwnFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if ((isKeptName(name) || isPartName(name)) && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
  }
}

// A random name, or "" when the generator failed.
std::string randomHex() {
  try {
    return unguessableHex(kNameHexDigits / 2);
  } catch (...) {
    return "";
  }
}

// Creates the file, failing when it exists, and writes the bytes.
bool writeNew(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) bytes.remove_prefix(static_cast<size_t>(n));
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(file.c_str());
  return ok;
}

}  // namespace

KeptUploads::KeptUploads() : KeptUploads(Limits{}) {}

KeptUploads::~KeptUploads() { close(); }

bool KeptUploads::open(const std::filesystem::path& folder) {
  close();
  std::lock_guard lock(mutex_);
  std::error_code ec;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "itdemo-uploads-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return false;
    folder_ = pattern;
    temporary_ = true;
    return true;
  }
  std::filesystem::create_directories(folder, ec);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return false;
  removeOwnFiles(folder);
  folder_ = folder;
  temporary_ = false;
  return true;
}

void KeptUploads::close() {
  std::lock_guard lock(mutex_);
  if (folder_.empty()) return;
  std::error_code ec;
  if (temporary_) {
    std::filesystem::remove_all(folder_, ec);
  } else {
    removeOwnFiles(folder_);
  }
  folder_.clear();
  order_.clear();
  sizes_.clear();
  bytes_ = 0;
}

std::optional<std::filesystem::path> KeptUploads::newPartFile() {
  std::filesystem::path folder;
  {
    std::lock_guard lock(mutex_);
    folder = folder_;
  }
  const std::string hex = randomHex();
  if (folder.empty() || hex.empty()) return std::nullopt;
  auto file = folder / (std::string(kPartPrefix) + hex);
  if (!writeNew(file, "")) return std::nullopt;
  return file;
}

std::optional<KeptUploads::Kept> KeptUploads::keepFile(const std::filesystem::path& partFile) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(partFile, ec);
  const std::string hex = randomHex();
  if (ec || size > limits_.mostFileBytes || hex.empty()) return std::nullopt;
  const std::string newName = hex + std::string(kKeptSuffix);
  // A second name for the same bytes: nothing is copied, and the part's file goes with its request.
  if (::link(partFile.c_str(), (partFile.parent_path() / newName).c_str()) != 0) return std::nullopt;
  return admit(newName, size);
}

std::optional<KeptUploads::Kept> KeptUploads::keepBytes(std::string_view bytes) {
  std::filesystem::path folder;
  {
    std::lock_guard lock(mutex_);
    folder = folder_;
  }
  const std::string hex = randomHex();
  if (folder.empty() || hex.empty() || bytes.size() > limits_.mostFileBytes) return std::nullopt;
  const std::string newName = hex + std::string(kKeptSuffix);
  if (!writeNew(folder / newName, bytes)) return std::nullopt;
  return admit(newName, bytes.size());
}

// Counts a file just kept, dropping the oldest until the new one fits.
std::optional<KeptUploads::Kept> KeptUploads::admit(const std::string& newName, size_t size) {
  std::lock_guard lock(mutex_);
  std::error_code ec;
  while (!order_.empty() && (order_.size() + 1 > limits_.mostFiles || bytes_ + size > limits_.mostBytes)) {
    const std::string oldest = order_.front();
    order_.pop_front();
    bytes_ -= sizes_[oldest];
    sizes_.erase(oldest);
    std::filesystem::remove(folder_ / oldest, ec);
  }
  order_.push_back(newName);
  sizes_[newName] = size;
  bytes_ += size;
  return Kept{newName, size};
}

std::optional<std::string> KeptUploads::read(const std::string& newName) const {
  std::filesystem::path file;
  {
    std::lock_guard lock(mutex_);
    if (!isKeptName(newName) || !sizes_.count(newName)) return std::nullopt;
    file = folder_ / newName;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace demo
