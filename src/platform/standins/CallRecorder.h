#pragma once
// What a stand-in was asked: every call the application made on it, in order, as the operation's name and its
// argument as text (JSON for dictionaries). Each stand-in records through this one type, so tests and the simulator
// read every stand-in the same way. Main thread only, like the stand-ins.

#include <string>
#include <vector>

namespace plat {

struct RecordedCall {
  std::string operation;
  std::string argument;
  bool operator==(const RecordedCall&) const = default;
};

class CallRecorder {
 public:
  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<RecordedCall> calls(const std::string& operation) const;

 protected:
  void record(std::string operation, std::string argument = "");

 private:
  std::vector<RecordedCall> calls_;
};

}  // namespace plat
