#pragma once
// What the meeting-place picker hands to the message centre. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "net/ITBaseResponse.h"
#include "places/ITNearbyShops.h"

// The message centre, accepting an invitation message with the chosen place. Every operation is optional; the picker
// calls the one its delegate answers to.
class ITNearByShopsmessageinfoDelete {
 public:
  using Completion = std::function<void(const ITBaseResponse& reply)>;
  virtual ~ITNearByShopsmessageinfoDelete() = default;
  virtual void sendMessageInfo(const std::vector<ITNearbyShops>& /*selection*/) {}
  virtual bool hasSendMessageInfo() const { return false; }
  virtual void sendMessageInfo(const std::vector<ITNearbyShops>& /*selection*/, const std::string& /*startTime*/,
                               const std::string& /*stopTime*/) {}
  virtual bool hasSendMessageInfoWithTimes() const { return false; }
  // The completion is called once, with the acceptance's reply.
  virtual void sendMessageInfoFromNearyByViewController(const std::vector<ITNearbyShops>& /*selection*/,
                                                        const std::string& /*startTime*/,
                                                        const std::string& /*stopTime*/, Completion /*complete*/) {}
  virtual bool hasSendMessageInfoFromNearyByViewController() const { return false; }
};
