#pragma once
// What the meeting-time step hands to the message centre. Main thread only.

#include <string>

// The message centre, accepting an invitation message with the picked times (wire times).
class ITMeetingTimeDelete {
 public:
  virtual ~ITMeetingTimeDelete() = default;
  virtual void sendkeepanMessageInfoWithstartTime(const std::string& /*startTime*/, const std::string& /*stopTime*/) {}
  virtual bool hasSendkeepanMessageInfoWithstartTime() const { return false; }
};
