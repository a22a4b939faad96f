#pragma once
// Paths in the application's Documents folder for the stores and the photo files. Class operations, safe from any
// thread. A folder or file name given by a caller must be one plain path component; otherwise the operation
// answers nothing and touches no disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ITPathService {
 public:
  // Documents/name, made (owner-only, with its parents) when nothing is there.
  static std::optional<std::string> pathForPathName(std::string_view name);
  // Documents/DB/userdb.sqlite3; makes the "DB" folder.
  static std::string pathForUserDB();
  // Documents/folder/file; makes the folder.
  static std::optional<std::string> pathForFilePath(std::string_view folder, std::string_view fileName);
  // Documents/userId; makes nothing.
  static std::optional<std::string> pathForUserId(std::string_view userId);
  // Documents/userId/cache; makes nothing.
  static std::optional<std::string> pathForCacheDataFileOfUser(std::string_view userId);

  // The text with every "/" replaced by "%".
  static std::string fileNameForUrlStr(std::string_view text);
  // The file name with the suffix between its main part and its extension ("a.jpg", "_s" gives "a_s.jpg").
  static std::string fileNameByAppending(std::string_view suffix, std::string_view inMainOfFileName);
  // Size in bytes of the file at the path; 0 when nothing is there.
  static uint64_t fileSizeAtPath(std::string_view path);
  // Makes the folder at the path (owner-only, with its parents) when nothing is there. False when it cannot.
  static bool checkAndMakePathsForUser(std::string_view path);
};
