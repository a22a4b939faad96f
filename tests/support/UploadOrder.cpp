/*
 * Holds uploads to one path in batches and releases them in a chosen order. The constructor wraps
 * the path's existing handler in State::answer, shared with the server so it outlives this object.
 * Each upload joins the open batch and waits until the batch fills or times out; the first to wake
 * fixes the batch's turns with close. Uploads then take turns under one mutex and condition
 * variable, each calling the inner handler unlocked and recording what it answered.
 */
#include "support/UploadOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>

namespace testing_support {

namespace {

// The uploads that came together: their file names by arrival, and the arrivals in the order they are answered.
struct HeldBatch {
  std::vector<std::string> names;
  std::vector<size_t> turns;
  size_t next = 0;
  bool closed = false;
};

// Takes the first multipart part named "file"; with none the name is empty and content is left
// untouched.
std::string uploadedName(const demo::ApiRequest& request, std::string* content) {
  for (const auto& part : request.parts) {
    if (part.name != "file") continue;
    *content = part.content;
    return part.fileName;
  }
  return "";
}

}  // namespace

struct UploadOrder::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> order;
  demo::ApiHandler inner;
  std::shared_ptr<HeldBatch> open;
  std::vector<Answer> answered;

  // Fixes the answering order of the arrivals: by `order` over the names in name order (arrival breaking a tie), and
  // after them any arrival `order` does not reach (a batch that never filled).
  void close(HeldBatch& batch) const {
    std::vector<size_t> byName(batch.names.size());
    std::iota(byName.begin(), byName.end(), size_t{0});
    // Example: names c, a, b arrive in slots 0, 1, 2; byName becomes 1, 2, 0, and order {2, 0, 1}
    // gives turns 0, 1, 2, so c is answered first, then a, then b.
    std::stable_sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return batch.names[a] < batch.names[b]; });
    // Ranks outside the batch are skipped, so a short batch takes only the ranks it has.
    for (int rank : order) {
      if (rank >= 0 && static_cast<size_t>(rank) < byName.size()) batch.turns.push_back(byName[rank]);
    }
    for (size_t slot : byName) {
      if (std::find(batch.turns.begin(), batch.turns.end(), slot) == batch.turns.end()) batch.turns.push_back(slot);
    }
    batch.closed = true;
  }

  demo::ApiReply answer(const demo::ApiRequest& request) {
    std::string content;
    const std::string name = uploadedName(request, &content);
    std::unique_lock lock(mutex);
    // Resetting open once a batch closes makes the next upload start a new batch.
    if (!open) open = std::make_shared<HeldBatch>();
    const auto batch = open;
    const size_t slot = batch->names.size();
    batch->names.push_back(name);
    changed.notify_all();
    // The wait ends when the batch is full or after kBatchWaitSeconds; whoever finds it still
    // unclosed closes it, and the others see it closed.
    changed.wait_for(lock, std::chrono::seconds(kBatchWaitSeconds),
                     [&] { return batch->closed || batch->names.size() >= order.size(); });
    if (!batch->closed) {
      close(*batch);
      if (open == batch) open.reset();
      changed.notify_all();
    }
    // Each upload waits until the batch's next turn is its own slot; next advances only after the
    // previous answer is recorded.
    changed.wait(lock, [&] { return batch->turns[batch->next] == slot; });
    lock.unlock();
    // The lock is released so the inner handler runs without blocking arrivals for the next batch.
    demo::ApiReply reply = inner ? inner(request) : demo::ApiReply::text(501, "text/plain", "no upload handler");
    const auto json = nlohmann::json::parse(reply.body, nullptr, false);
    lock.lock();
    Answer done{name, content, ""};
    // imageId stays empty unless the reply is a JSON object with a string "id".
    if (json.is_object() && json.contains("id") && json["id"].is_string()) done.imageId = json["id"];
    answered.push_back(std::move(done));
    batch->next += 1;
    changed.notify_all();
    return reply;
  }
};

UploadOrder::UploadOrder(demo::ApiServer& server, std::vector<int> order, const std::string& path)
    : state_(std::make_shared<State>()) {
  state_->order = std::move(order);
  state_->inner = server.pathHandlerOf(path);
  if (!state_->inner) ADD_FAILURE() << "no handler of " << path << " to put in order (enableUploads first)";
  server.onPath(path, demo::kAnyone,
                [state = state_](const demo::ApiRequest& request) { return state->answer(request); });
}

std::vector<UploadOrder::Answer> UploadOrder::answered() const {
  std::lock_guard lock(state_->mutex);
  return state_->answered;
}

std::optional<UploadOrder::Answer> UploadOrder::byId(const std::string& imageId) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& a : state_->answered) {
    // An empty id never matches, so byId finds no answer that lacked an id.
    if (!imageId.empty() && a.imageId == imageId) return a;
  }
  return std::nullopt;
}

}  // namespace testing_support
