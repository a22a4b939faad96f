#pragma once
// Where a saved education or work entry goes in the user's list, for both entry editors: over the entry being
// edited, or, for a new one, at the end with the server's new id and the list's edit mode. Main thread only.

#include <string>
#include <vector>

namespace profiles {

// Returns the entry's position in the list after the save, so that a further save updates it.
template <class Entry>
int placeSavedEntry(std::vector<Entry>& list, Entry record, int arrayIndex, bool showDeleteBtn,
                    const std::string& newId, std::string Entry::*id) {
  if (arrayIndex >= 0 && static_cast<size_t>(arrayIndex) < list.size()) {
    record.showDeleteBtn = showDeleteBtn;
    list[static_cast<size_t>(arrayIndex)] = std::move(record);
    return arrayIndex;
  }
  // A new entry follows the edit mode the list is in.
  record.showDeleteBtn = list.empty() ? showDeleteBtn : list.front().showDeleteBtn;
  record.*id = newId;
  list.push_back(std::move(record));
  return static_cast<int>(list.size()) - 1;
}

}  // namespace profiles
