#pragma once
// The class of the device's screen, which picks the guide pictures:
// 1 phone without a scale factor, 2 phone of 960 pixels in height, 3 any other phone, 4 tablet without a scale
// factor, 5 tablet with one. Main thread only.

namespace UIDeviceResolutions {

unsigned currentResolution();

}  // namespace UIDeviceResolutions
