#pragma once
// The reply envelope every service reply derives from: "code" and "msg". A plain value; any thread.

#include <string>

#include "net/ITBaseModel.h"

struct ITBaseResponse : ITBaseModel {
  std::string code;
  std::string msg;

  // True exactly when code is "SUCCESS". A "TOKEN_INVALID" reply posts the token-invalid notification each time it
  // is asked, so whichever page asks on the main thread hands the user back to the login screen.
  bool isSuccessed() const;

  static const ITModelTable& table();
};
