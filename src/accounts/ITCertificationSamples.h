#pragma once
// Pieces the certification forms share: the sample-picture browser and the rule that keeps a photo adder's list to
// the pictures the slots show. Main thread only.

#include <string>
#include <vector>

#include "core/ITLocalFlie.h"

class ITAddPhotoView;

namespace ITCertificationSamples {

// The full-screen browser over the application images, the first shown, the selection box on and nothing selected;
// tag 100.
void showSamples(const std::vector<std::string>& imageNames);

// Before a pick for one slot: the adder's list becomes the other slots' new pictures followed by the slot's own
// (when it has one), so a pick that overflows the adder's cap pushes out the picture being replaced and never
// another slot's.
void prepareAdderForSlot(ITAddPhotoView& adder, const std::vector<const ITLocalFlie*>& otherSlots,
                         const ITLocalFlie* replaced);

// An image name without a trailing ".jpg" (in any case); other names stay whole.
std::string withoutJpg(const std::string& name);

}  // namespace ITCertificationSamples
