#pragma once
// The pictures a server keeps from its uploads, on disk in a folder it owns, never in memory: each under a new name
// nobody can guess (random hex and ".jpg"), at most kMostKeptUploads of them and kMostKeptUploadBytes together, the
// oldest dropped to make room for a new one. A server with a world tells which of them its records name
// (keepNamed): those are never dropped, and a new upload that could be kept only by dropping one is refused. An
// upload belongs to the first user who links it (claim): the uploader, who alone was told its name. The parts of
// requests still being received lie beside them until their request ends. Thread-safe.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace demo {

// The client sends a picture scaled down to the screen's pixels as a JPEG of quality 0.1: a few hundred KB at most.
inline constexpr size_t kMostUploadBytes = 4 * 1024 * 1024;
inline constexpr size_t kMostKeptUploads = 256;
inline constexpr size_t kMostKeptUploadBytes = 128 * 1024 * 1024;

class KeptUploads {
 public:
  struct Limits {
    size_t mostFileBytes = kMostUploadBytes;
    size_t mostFiles = kMostKeptUploads;
    size_t mostBytes = kMostKeptUploadBytes;
  };
  KeptUploads();
  explicit KeptUploads(Limits limits) : limits_(limits) {}
  ~KeptUploads();
  KeptUploads(const KeptUploads&) = delete;
  KeptUploads& operator=(const KeptUploads&) = delete;

  // Opens the folder, made owner-only, and drops what an earlier server left in it (its world, which named them, is
  // gone); with no folder given, a new private temporary one, removed by close(). False when it cannot be made.
  bool open(const std::filesystem::path& folder);
  // Drops every kept file and part, and the folder when it was a temporary one.
  void close();

  // What keeps an upload from the caps: the names the records of a world name, asked whenever the caps would drop
  // one, under the lock the world's writers hold (taken before the uploads' own), so that no record comes to name an
  // upload while it is being dropped. Set before the first upload. keepFile and keepBytes then must not be called
  // with that lock held.
  void keepNamed(std::mutex& worldLock, std::function<std::set<std::string>()> named);

  // A new empty owner-only file in the folder for the bytes of a part being received; none when it cannot be made.
  std::optional<std::filesystem::path> newPartFile();
  // Keeps a received part's file (it stays the part's until its request ends) or bytes under a new name: the name and
  // size, or none and why when it cannot be kept.
  struct Kept {
    std::string newName;
    size_t size = 0;
  };
  enum class Refusal {
    TooLarge,  // past the size a file may have
    Full,      // the caps are held by uploads records name: none of them is dropped for a new one
    Failed,    // the disk refused it
  };
  std::optional<Kept> keepFile(const std::filesystem::path& partFile, Refusal* why = nullptr);
  std::optional<Kept> keepBytes(std::string_view bytes, Refusal* why = nullptr);
  // The bytes kept under a name, or none.
  std::optional<std::string> read(const std::string& newName) const;

  // Whether an upload is kept under the name.
  bool holds(const std::string& newName) const;
  // Whether the user may link the upload kept under the name: it is kept, and nobody or he linked it first.
  bool linkable(const std::string& newName, const std::string& userId) const;
  // Makes the user the owner of a linkable upload that has none; nothing otherwise. An owner stays while the upload
  // is kept, whatever comes to name it or stops naming it.
  void claim(const std::string& newName, const std::string& userId);

 private:
  std::optional<Kept> admit(const std::string& newName, size_t size, Refusal* why);

  const Limits limits_;
  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  bool temporary_ = false;
  std::deque<std::string> order_;  // oldest first
  std::map<std::string, size_t> sizes_;
  std::map<std::string, std::string> owners_;  // by new name: the user who linked it first
  size_t bytes_ = 0;
  std::mutex* worldLock_ = nullptr;
  std::function<std::set<std::string>()> named_;
};

}  // namespace demo
