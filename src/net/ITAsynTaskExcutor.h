#pragma once
// Runs a task on the global background queue and hands its result to a completion on the main loop. Tasks run in
// parallel with no order among them. Callable from any thread.

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/foundation/Dispatch.h"

class ITAsynTaskExcutor {
 public:
  // `task()` runs on a background thread; `finished(result)` (or `finished()` for a task without result) then runs
  // on the main loop. Returns at once.
  template <class Task, class Finished>
  static void executeAsynTask(Task task, Finished finished) {
    auto shared = std::make_shared<std::pair<Task, Finished>>(std::move(task), std::move(finished));
    // The blocks move on to the main loop with the result, so whatever they capture (a page) is released there.
    plat::dispatch::global([shared]() mutable {
      using Result = std::invoke_result_t<Task&>;
      if constexpr (std::is_void_v<Result>) {
        shared->first();
        plat::dispatch::main([shared = std::move(shared)] { shared->second(); });
      } else {
        auto result = std::make_shared<Result>(shared->first());
        plat::dispatch::main([shared = std::move(shared), result] { shared->second(std::move(*result)); });
      }
    });
  }
};
