#pragma once
// What the requirement filter tells the list that opened it: the requirements chosen. Main thread only.

#include <vector>

#include "invitations/ITRequirements.h"

// Spelled so.
class ITFiltrationDeletage {
 public:
  virtual ~ITFiltrationDeletage() = default;
  virtual void setupkeepanView(const std::vector<ITRequirements>& requirements) = 0;
};
