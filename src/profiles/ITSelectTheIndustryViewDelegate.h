#pragma once
// What the page of one's own industry tells the profile editor. Main thread only.

#include <optional>

#include "profiles/ITIndustryModel.h"

class ITSelectTheIndustryViewDelegate {
 public:
  virtual ~ITSelectTheIndustryViewDelegate() = default;
  // Nothing when the row's industry has no id.
  virtual void selectTheIndustrySuccess(const std::optional<ITIndustryModel>& industry) = 0;
};
