#pragma once
// What the salon's theme editor tells the salon's page. Main thread only.

#include <string>

class ITEditInviteTextDelegate {
 public:
  virtual ~ITEditInviteTextDelegate() = default;
  // The theme the server accepted.
  virtual void editSuccess(const std::string& text) = 0;
};
