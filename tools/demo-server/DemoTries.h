#pragma once
// Wrong answers in a row to one secret (a salon's password, an account's password, the SMS codes of a number), kept in
// a record of the world beside whatever else its owner keeps there: "wrong", the count, and "pausedUntil", the wire
// time a pause ends. A secret of a few digits falls to enough tries, so after `wrongInARow` wrong answers in a row the
// asker is paused for `pauseSeconds`, his right answer refused too; the count starts afresh after the pause and after
// a right answer. Under the caller's world lock.

#include <nlohmann/json.hpp>

namespace demo {

struct TryLimit {
  int wrongInARow;
  long long pauseSeconds;
};

// Whether the record's pause runs now.
bool pausedNow(const nlohmann::json& record);
// Counts one answer, given outside a pause, into the record; true when it starts a pause.
bool countAnswer(nlohmann::json& record, bool right, TryLimit limit);

}  // namespace demo
