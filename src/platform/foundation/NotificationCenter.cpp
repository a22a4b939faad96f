/*
 * Keeps observers in a vector of entries, each with a unique id, owner, name, optional poster
 * filter and a shared handler. post copies the matching ids and handlers under the lock, then
 * calls each handler on the posting thread with the lock released, in registration order. Before
 * each call the id is looked up again, so a handler that removes another observer stops its call
 * within the same post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace plat {

const nlohmann::json& Notification::info() const {
  // A static null keeps the returned reference valid when no user-info was given.
  static const nlohmann::json kNull;
  return userInfo ? *userInfo : kNull;
}

ObserverId NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler,
                                           const void* object) {
  std::lock_guard lock(mutex_);
  ObserverId id = nextId_++;
  // The handler is shared so a post's copy keeps it alive while an observer is removed during
  // delivery.
  entries_.push_back(Entry{id, owner, name, object, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void NotificationCenter::removeObserver(const void* owner) {
  std::lock_guard lock(mutex_);
  // Owners are only compared, never dereferenced; this drops the owner's entries under every name.
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::removeObserverId(ObserverId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
}

bool NotificationCenter::hasObserver(const void* owner, const std::string& name) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::post(const std::string& name, const void* object,
                              std::shared_ptr<const nlohmann::json> userInfo) {
  Notification note{name, object, std::move(userInfo)};
  // Observers added during this post are not in the copy and are not called for it.
  std::vector<std::pair<ObserverId, std::shared_ptr<Handler>>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
      // An entry with a null object matches any poster; otherwise the pointers must be equal.
      if (e.name == name && (e.object == nullptr || e.object == object)) targets.emplace_back(e.id, e.handler);
    }
  }
  for (auto& target : targets) {
    const auto id = target.first;
    auto& handler = target.second;
    {
      std::lock_guard lock(mutex_);
      bool stillThere = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
      if (!stillThere) continue;
    }
    (*handler)(note);
  }
}

void NotificationCenter::post(const std::string& name, const nlohmann::json& userInfo) {
  // The user-info is copied once into a shared value that every handler sees.
  post(name, nullptr, std::make_shared<const nlohmann::json>(userInfo));
}

}  // namespace plat
