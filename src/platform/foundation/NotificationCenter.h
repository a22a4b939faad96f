#pragma once
// Named notifications with an optional JSON user-info, delivered synchronously on the posting thread.
// Observers are registered by owner and removed by owner; an observer removed during a post is not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace plat {

struct Notification {
  std::string name;
  const void* object = nullptr;
  std::shared_ptr<const nlohmann::json> userInfo;  // null when the poster gave none
  // The user-info, or a JSON null when none was given.
  const nlohmann::json& info() const;
};

using ObserverId = uint64_t;

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  // `object` filters on the poster's object; null observes every poster.
  ObserverId addObserver(const void* owner, const std::string& name, Handler handler, const void* object = nullptr);
  void removeObserver(const void* owner);
  void removeObserver(const void* owner, const std::string& name);
  void removeObserverId(ObserverId id);
  bool hasObserver(const void* owner, const std::string& name) const;

  void post(const std::string& name, const void* object = nullptr,
            std::shared_ptr<const nlohmann::json> userInfo = nullptr);
  void post(const std::string& name, const nlohmann::json& userInfo);

 private:
  struct Entry {
    ObserverId id;
    const void* owner;
    std::string name;
    const void* object;
    std::shared_ptr<Handler> handler;
  };
  mutable std::recursive_mutex mutex_;
  std::vector<Entry> entries_;
  ObserverId nextId_ = 1;
};

}  // namespace plat
