/*
 * Keeps calls in the order they were recorded; the filtered overload returns copies of the
 * matching calls, still in that order, or an empty vector.
 */
#include "platform/standins/CallRecorder.h"

namespace plat {

std::vector<RecordedCall> CallRecorder::calls(const std::string& operation) const {
  std::vector<RecordedCall> matching;
  for (const auto& call : calls_) {
    if (call.operation == operation) matching.push_back(call);
  }
  return matching;
}

void CallRecorder::record(std::string operation, std::string argument) {
  calls_.push_back({std::move(operation), std::move(argument)});
}

}  // namespace plat
