#pragma once
// A pin of the nearby map: a point annotation carrying the texts its callout shows. Main thread only.

#include <map>
#include <string>

#include "platform/standins/map/MapView.h"

// The callout's texts by key ("titleTooltipName", "titleTooltipId", "isUser", ...).
using ITCalloutInfo = std::map<std::string, std::string>;

class ITPointAnnotation : public plat::PointAnnotation {
 public:
  ITCalloutInfo pointCalloutInfo;
};
