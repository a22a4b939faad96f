#pragma once
// The pictures a server keeps from its uploads, on disk in a folder it owns, never in memory: each under a new name
// nobody can guess (random hex and ".jpg"), at most kMostKeptUploads of them and kMostKeptUploadBytes together, the
// oldest dropped to make room for a new one. The parts of requests still being received lie beside them until their
// request ends. Thread-safe.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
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

  // A new empty owner-only file in the folder for the bytes of a part being received; none when it cannot be made.
  std::optional<std::filesystem::path> newPartFile();
  // Keeps a received part's file (it stays the part's until its request ends) or bytes under a new name: the name and
  // size, or none when it cannot be kept (too large, or the disk refused it).
  struct Kept {
    std::string newName;
    size_t size = 0;
  };
  std::optional<Kept> keepFile(const std::filesystem::path& partFile);
  std::optional<Kept> keepBytes(std::string_view bytes);
  // The bytes kept under a name, or none.
  std::optional<std::string> read(const std::string& newName) const;

 private:
  std::optional<Kept> admit(const std::string& newName, size_t size);

  const Limits limits_;
  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  bool temporary_ = false;
  std::deque<std::string> order_;  // oldest first
  std::map<std::string, size_t> sizes_;
  size_t bytes_ = 0;
};

}  // namespace demo
