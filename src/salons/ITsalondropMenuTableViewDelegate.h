#pragma once
// What the salon's drop-down menu tells the page under it. Main thread only.

#include <string>

class ITsalondropMenuTableViewDelegate {
 public:
  virtual ~ITsalondropMenuTableViewDelegate() = default;
  // The row index in decimal, or the row's title without spaces and line breaks (theCluestoCharacters).
  virtual void salondropMenuSelect(const std::string& /*selection*/) {}
};
