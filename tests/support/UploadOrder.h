#pragma once
// Answers the uploads to one path of a server in a chosen order rather than as they come, with the replies of the
// handler that was there (a server's enableUploads): the uploads of a batch of n are held until all n have come,
// then answered one after another, the k-th answer going to the upload whose file name is order[k]-th in name order.
// The photo tools name a batch's files by one time and the pick index, so name order is pick order and {2, 0, 1}
// answers the third picked photo first. Each answer is given only once the one before it has been handed back to the
// server. Handlers run on the server's threads; the object may go before the server: its handler keeps what it uses.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ApiServer.h"

namespace testing_support {

class UploadOrder {
 public:
  // One answered upload: the file name the client sent, and what the server replied for it.
  struct Answer {
    std::string fileName;
    std::string content;  // the bytes the client sent
    std::string imageId;  // the reply's "id" ("" when the reply was a refusal)
  };

  // Every batch has `order.size()` uploads; a batch that never fills is answered, in the same relative order, after
  // kBatchWait of real time, so that a client that sends fewer fails its test rather than hanging it.
  UploadOrder(demo::ApiServer& server, std::vector<int> order, const std::string& path = "/uploadImage.do");

  // The uploads answered so far, in the order answered.
  std::vector<Answer> answered() const;
  // The answer whose reply carried this id, or none.
  std::optional<Answer> byId(const std::string& imageId) const;

  static constexpr int kBatchWaitSeconds = 30;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace testing_support
