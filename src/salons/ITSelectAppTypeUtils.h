#pragma once
// The app mode: the normal mode or the meeting mode that shortens the salon timings. Main thread.

namespace ITSelectAppTypeUtils {
// Stores "kShowNormalAppModel" under "kKeyShowAppModel" when no mode is stored yet; a stored mode stays.
void selectDefaultAppModel();
}  // namespace ITSelectAppTypeUtils
