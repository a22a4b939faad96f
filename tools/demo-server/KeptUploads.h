#pragma once
// The pictures a server keeps from its uploads, on disk in a folder it owns, never in memory: each under a new name
// nobody can guess (random hex and ".jpg"). The room is in two kinds. A picture a record of the world names (keepNamed)
// is its owner's and counts in his share (kMostOwnedUploads, checked as he links it: DemoPictures.h); it is never
// dropped. Every other upload (one on its way from a page to the save that links it, one nobody linked, one a record
// stopped naming) lies in the room they all share, at most kMostKeptUploads of them and kMostKeptUploadBytes together:
// the oldest are dropped to make room for a new one, but none within kUploadGraceSeconds of its upload on the server's
// clock, so that a page that uploaded can still link it; when only such uploads could make room, the new one is
// refused. An upload belongs to the first user who links it (claim): the uploader, who alone was told its name. The
// parts of requests still being received lie beside them until their request ends. Thread-safe.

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
// The shared room of the uploads no record names.
inline constexpr size_t kMostKeptUploads = 256;
inline constexpr size_t kMostKeptUploadBytes = 128 * 1024 * 1024;
// A page links what it uploaded within minutes (the publish wizard uploads at its first step and links at publishing);
// half an hour leaves a user who goes back and forth through its steps time to finish, and frees the shared room from
// uploads nobody links by then.
inline constexpr long long kUploadGraceSeconds = 30 * 60;
// One owner's share: the uploads his records name. A full album (100 photos), every certification's pictures (26),
// a portrait and a visiting card leave room for the photos of 32 invitations of four; a picture the client sends
// weighs a few hundred KB.
inline constexpr size_t kMostOwnedUploads = 256;
inline constexpr size_t kMostOwnedUploadBytes = 64 * 1024 * 1024;

class KeptUploads {
 public:
  struct Limits {
    size_t mostFileBytes = kMostUploadBytes;
    size_t mostFiles = kMostKeptUploads;
    size_t mostBytes = kMostKeptUploadBytes;
    long long graceSeconds = kUploadGraceSeconds;
  };
  // Seconds on the server's clock.
  using Clock = std::function<long long()>;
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
  // The clock the grace is read on: the server's (DemoWire.h) unless set.
  void useClock(Clock clock);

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
    Full,      // the shared room is held by uploads within their grace: none of them is dropped for a new one
    Failed,    // the disk refused it
  };
  std::optional<Kept> keepFile(const std::filesystem::path& partFile, Refusal* why = nullptr);
  std::optional<Kept> keepBytes(std::string_view bytes, Refusal* why = nullptr);
  // The bytes kept under a name, or none.
  std::optional<std::string> read(const std::string& newName) const;

  // Whether an upload is kept under the name.
  bool holds(const std::string& newName) const;
  // How many of the names are kept uploads, and their bytes together.
  struct Held {
    size_t files = 0, bytes = 0;
  };
  Held measure(const std::set<std::string>& newNames) const;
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
  std::map<std::string, long long> keptAt_;    // by new name: when it was kept, on clock_
  std::map<std::string, std::string> owners_;  // by new name: the user who linked it first
  size_t bytes_ = 0;
  std::mutex* worldLock_ = nullptr;
  std::function<std::set<std::string>()> named_;
  Clock clock_;
};

}  // namespace demo
