#pragma once
// A pin of the nearby map: a point annotation carrying the texts its callout shows. Main thread only.

#include <map>
#include <string>

#include "platform/standins/map/MapView.h"

// The callout's texts by key ("titleTooltipName", "titleTooltipId", "isUser", ...).
using ITCalloutInfo = std::map<std::string, std::string>;

// The value of a callout key; empty when the pin has none.
inline std::string calloutValue(const ITCalloutInfo& info, const char* key) {
  auto it = info.find(key);
  return it == info.end() ? std::string() : it->second;
}

class ITPointAnnotation : public plat::PointAnnotation {
 public:
  ITCalloutInfo pointCalloutInfo;
};
