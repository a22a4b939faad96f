#pragma once
// What the page of the industries one is interested in tells the profile editor. Main thread only.

#include <vector>

#include "profiles/ITIndustryModel.h"

class ITInterestedinIndustryViewDelegate {
 public:
  virtual ~ITInterestedinIndustryViewDelegate() = default;
  // One to five industries.
  virtual void selectInterestedinSuccess(const std::vector<ITIndustryModel>& industries) = 0;
};
