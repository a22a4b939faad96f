/*
 * Keeps one secret's count of wrong answers in a row and its pause: pausedNow reads whether the
 * pause still runs, and countAnswer records one answer and starts a pause at the limit.
 */
#include "DemoTries.h"

#include "DemoWire.h"

namespace demo {

bool pausedNow(const nlohmann::json& record) {
  return record.is_object() && secondsUntil(record.value("pausedUntil", "")).value_or(0) > 0;
}

bool countAnswer(nlohmann::json& record, bool right, TryLimit limit) {
  record.erase("pausedUntil");
  const int wrong = right ? 0 : record.value("wrong", 0) + 1;
  record["wrong"] = wrong;
  if (wrong < limit.wrongInARow) return false;
  record["wrong"] = 0;
  record["pausedUntil"] = nowPlus(limit.pauseSeconds);
  return true;
}

}  // namespace demo
