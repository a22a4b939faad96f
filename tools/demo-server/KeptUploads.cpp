/*
 * Keeps uploaded pictures as files under random names in one folder and counts them against the
 * shared caps. open() sets the folder, a private temporary one or a given one cleared of its own
 * names. newPartFile() makes the file a request's part is received into; keepFile() gives that
 * part a second name, and keepBytes() writes bytes under a new one. Both then pass through
 * admit(), which takes the world's lock before the uploads' own mutex, asks keepNamed's callback
 * what records name, and drops old unnamed uploads or refuses. The query methods only read the
 * maps admit() fills.
 */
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
#include "DemoWire.h"

namespace demo {

namespace {

constexpr std::string_view kPartPrefix = ".part-";
constexpr std::string_view kKeptSuffix = ".jpg";
// Kept names are 32 lowercase hex digits plus ".jpg"; part names are ".part-" plus 32 hex digits.
constexpr size_t kNameHexDigits = 32;

bool isHex(std::string_view text) {
  if (text.size() != kNameHexDigits) return false;
  for (char c : text) {
    // Only lowercase a to f pass, besides digits.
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
    // Only regular files shaped as kept or part names are removed; other files and subfolders
    // stay. Errors are ignored, leaving a file that cannot be removed in place.
    if ((isKeptName(name) || isPartName(name)) && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
  }
}

// A random name, or "" when the generator failed.
std::string randomHex() {
  try {
    return unguessableHex(kNameHexDigits / 2);
  } catch (...) {
    // Any exception from the generator becomes "", which every caller takes as a failure.
    return "";
  }
}

// Creates the file, failing when it exists, and writes the bytes.
bool writeNew(const std::filesystem::path& file, std::string_view bytes) {
  // O_EXCL refuses an existing file, so a name is never written twice; 0600 keeps it owner-only.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. EINTR is
    // retried, and a write of 0 counts as failure so the loop cannot spin.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) bytes.remove_prefix(static_cast<size_t>(n));
  }
  // A failed close fails the write too, and a partial file is unlinked so no half picture stays
  // under the name.
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(file.c_str());
  return ok;
}

std::nullopt_t refused(KeptUploads::Refusal refusal, KeptUploads::Refusal* why) {
  if (why) *why = refusal;
  return std::nullopt;
}

}  // namespace

KeptUploads::KeptUploads() : KeptUploads(Limits{}) {}

KeptUploads::~KeptUploads() { close(); }

bool KeptUploads::open(const std::filesystem::path& folder) {
  // close() takes the mutex itself, so it runs before this lock; std::mutex is not recursive.
  close();
  std::lock_guard lock(mutex_);
  std::error_code ec;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "itdemo-uploads-XXXXXX").string();
    // mkdtemp replaces the Xs in place and makes the folder owner-only.
    if (ec || !::mkdtemp(pattern.data())) return false;
    folder_ = pattern;
    temporary_ = true;
    return true;
  }
  std::filesystem::create_directories(folder, ec);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  // A path that exists but is no directory ends here with false.
  if (ec || !std::filesystem::is_directory(folder, ec)) return false;
  removeOwnFiles(folder);
  folder_ = folder;
  temporary_ = false;
  return true;
}

void KeptUploads::close() {
  // After close the maps are empty, so holds(), read() and linkable() say no to every name.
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
  keptAt_.clear();
  owners_.clear();
  bytes_ = 0;
}

void KeptUploads::keepNamed(std::mutex& worldLock, std::function<std::set<std::string>()> named) {
  std::lock_guard lock(mutex_);
  worldLock_ = &worldLock;
  named_ = std::move(named);
}

void KeptUploads::useClock(Clock clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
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
  // The folder is copied under the lock but the file is made outside it, so disk work never holds
  // the mutex.
  if (!writeNew(file, "")) return std::nullopt;
  return file;
}

std::optional<KeptUploads::Kept> KeptUploads::keepFile(const std::filesystem::path& partFile, Refusal* why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(partFile, ec);
  const std::string hex = randomHex();
  // A file known too large is TooLarge even when the generator also failed.
  if (!ec && size > limits_.mostFileBytes) return refused(Refusal::TooLarge, why);
  if (ec || hex.empty()) return refused(Refusal::Failed, why);
  const std::string newName = hex + std::string(kKeptSuffix);
  // A second name for the same bytes: nothing is copied, and the part's file goes with its request.
  if (::link(partFile.c_str(), (partFile.parent_path() / newName).c_str()) != 0) return refused(Refusal::Failed, why);
  return admit(newName, size, why);
}

std::optional<KeptUploads::Kept> KeptUploads::keepBytes(std::string_view bytes, Refusal* why) {
  std::filesystem::path folder;
  {
    std::lock_guard lock(mutex_);
    folder = folder_;
  }
  // The size is checked before anything touches the disk.
  if (bytes.size() > limits_.mostFileBytes) return refused(Refusal::TooLarge, why);
  const std::string hex = randomHex();
  if (folder.empty() || hex.empty()) return refused(Refusal::Failed, why);
  const std::string newName = hex + std::string(kKeptSuffix);
  if (!writeNew(folder / newName, bytes)) return refused(Refusal::Failed, why);
  return admit(newName, bytes.size(), why);
}

// Counts a file just kept into the shared room, dropping the oldest uploads there past their grace until the new one
// fits; when those are not enough, drops none and refuses the new one instead. What records name is not in that room.
std::optional<KeptUploads::Kept> KeptUploads::admit(const std::string& newName, size_t size, Refusal* why) {
  std::mutex* worldLock = nullptr;
  {
    std::lock_guard lock(mutex_);
    worldLock = worldLock_;
  }
  std::unique_lock<std::mutex> world;
  // Locks in the order keepNamed requires, world first, after letting go of mutex_ to read the
  // pointer; calling this with either lock held would deadlock.
  if (worldLock) world = std::unique_lock(*worldLock);
  std::lock_guard lock(mutex_);
  std::error_code ec;
  const long long now = clock_ ? clock_() : clockSeconds();
  const auto fits = [&](size_t files, size_t bytes) {
    // With 256 files allowed, 255 counted fit the new one and 256 do not.
    return files + 1 <= limits_.mostFiles && bytes + size <= limits_.mostBytes;
  };
  // Whatever the records name, all that is kept fitting the shared room's caps leaves room in it.
  if (!fits(order_.size(), bytes_)) {
    // Called only when the caps are reached, and always under the world's lock, so no record can
    // name an upload between this answer and its drop.
    const std::set<std::string> named = named_ ? named_() : std::set<std::string>();
    size_t files = 0, bytes = 0;
    for (const auto& name : order_) {
      if (named.count(name)) continue;
      files += 1;
      bytes += sizes_[name];
    }
    std::set<std::string> dropped;
    for (const auto& name : order_) {
      if (fits(files, bytes)) break;
      // Oldest first, skipping named uploads and those in their grace: with 1800 s of grace, one
      // kept at 1000 is skipped at 2500 and droppable at 2900.
      if (named.count(name) || keptAt_[name] + limits_.graceSeconds > now) continue;
      dropped.insert(name);
      files -= 1;
      bytes -= sizes_[name];
    }
    // Dropping is only chosen, not done, until the new one is known to fit, so a refusal drops
    // nothing and removes only the new file.
    if (!fits(files, bytes)) {
      std::filesystem::remove(folder_ / newName, ec);
      return refused(Refusal::Full, why);
    }
    std::erase_if(order_, [&](const std::string& name) { return dropped.count(name) > 0; });
    for (const auto& name : dropped) {
      bytes_ -= sizes_[name];
      sizes_.erase(name);
      keptAt_.erase(name);
      owners_.erase(name);
      std::filesystem::remove(folder_ / name, ec);
    }
  }
  // The new upload goes to the back, as the newest, with no owner until claim().
  order_.push_back(newName);
  sizes_[newName] = size;
  keptAt_[newName] = now;
  bytes_ += size;
  return Kept{newName, size};
}

bool KeptUploads::holds(const std::string& newName) const {
  std::lock_guard lock(mutex_);
  return sizes_.count(newName) > 0;
}

KeptUploads::Held KeptUploads::measure(const std::set<std::string>& newNames) const {
  std::lock_guard lock(mutex_);
  Held held;
  // Names not kept count nothing: {a, b, x} with x not kept gives two files.
  for (const auto& name : newNames) {
    if (auto it = sizes_.find(name); it != sizes_.end()) {
      held.files += 1;
      held.bytes += it->second;
    }
  }
  return held;
}

bool KeptUploads::linkable(const std::string& newName, const std::string& userId) const {
  std::lock_guard lock(mutex_);
  if (userId.empty() || !sizes_.count(newName)) return false;
  auto owner = owners_.find(newName);
  // A kept upload nobody linked yet is linkable by any named user.
  return owner == owners_.end() || owner->second == userId;
}

void KeptUploads::claim(const std::string& newName, const std::string& userId) {
  std::lock_guard lock(mutex_);
  // emplace leaves an existing owner in place, so the first claimant stays the owner.
  if (!userId.empty() && sizes_.count(newName)) owners_.emplace(newName, userId);
}

std::optional<std::string> KeptUploads::read(const std::string& newName) const {
  std::filesystem::path file;
  {
    std::lock_guard lock(mutex_);
    // Only a name shaped as a kept one becomes a path, so a part's name or one with separators is
    // never read.
    if (!isKeptName(newName) || !sizes_.count(newName)) return std::nullopt;
    file = folder_ / newName;
  }
  // Read outside the lock; an upload dropped meanwhile fails to open and gives nothing.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace demo
