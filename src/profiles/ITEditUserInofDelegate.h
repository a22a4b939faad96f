#pragma once
// What the basic-information editor tells the profile page when it closes: the shared user record holds the saved
// values, and a newly picked visiting card comes along (null when none). Main thread only.

#include <memory>

namespace plat {
class Image;
}

class ITEditUserInofDelegate {
 public:
  virtual ~ITEditUserInofDelegate() = default;
  virtual void baseUserInfoDidUpdate(std::shared_ptr<const plat::Image> image) = 0;
};
