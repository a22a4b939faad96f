/*
 * Runs one HTTP transfer on the background pool and turns each of its events into a report posted
 * to the main loop. The shared State links the returned connection, the pool task and every
 * pending report. A report runs only while the state is neither cancelled nor finished, and the
 * final report clears the callbacks.
 */
#include "platform/foundation/UrlConnection.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/MainLoop.h"

namespace plat {

struct UrlConnection::State {
  // Atomic because the pool thread reads it while the main thread sets it.
  std::atomic<bool> cancelled{false};
  bool finished = false;             // main thread only
  UrlConnectionCallbacks callbacks;  // main thread only
};

namespace {

// Lives on the pool thread for one transfer and posts what happens to the main loop.
struct ConnectionTransfer {
  MainLoop* loop;
  std::shared_ptr<UrlConnection::State> state;
  // -1 so that the first nonzero byte count is posted.
  int64_t lastSent = -1;

  template <class F>
  void post(F&& report) {
    // A report holds the state rather than the connection, and its check runs on the main thread,
    // where finished and callbacks change.
    loop->post([state = state, report = std::forward<F>(report)]() mutable {
      if (!state->cancelled && !state->finished) report(*state);
    });
  }
};

void run(const UrlRequest& request, ConnectionTransfer& t) {
  HttpRequest http;
  http.method = request.method;
  http.url = request.url;
  for (const auto& [name, value] : request.headers) http.headers.push_back({name, value});
  http.body = request.body;
  http.options.timeout = request.timeout.count() > 0 ? request.timeout : transferTimeout(TransferKind::Upload);
  // The hooks capture t by reference; httpTransfer calls them before it returns, while t still
  // lives in the pool task.
  http.options.onResponse = [&t](const HttpResponseHead& head) {
    UrlResponse response;
    response.statusCode = head.status;
    for (const auto& h : head.headers) response.headers.emplace_back(h.name, h.value);
    t.post([response = std::move(response)](UrlConnection::State& s) {
      if (auto f = s.callbacks.didReceiveResponse) f(response);
    });
  };
  http.options.onData = [&t](std::string_view data) {
    if (t.state->cancelled) return false;
    // Copied because the report runs later on the main thread, after this call has returned.
    t.post([bytes = std::string(data)](UrlConnection::State& s) {
      if (auto f = s.callbacks.didReceiveData) f(bytes);
    });
    return true;
  };
  http.options.progress = [&t](int64_t sent, int64_t sendTotal, int64_t, int64_t) {
    if (t.state->cancelled) return false;
    // A repeated count posts nothing.
    if (sent > 0 && sent != t.lastSent) {
      t.lastSent = sent;
      t.post([sent, sendTotal](UrlConnection::State& s) {
        if (auto f = s.callbacks.didSendBodyData) f(sent, sendTotal);
      });
    }
    return true;
  };
  HttpResponse outcome = httpTransfer(http);
  auto last = [](UrlConnection::State& s) {
    s.finished = true;
    // Marks the state finished and moves the callbacks out, so they and their captures are
    // released after the final report.
    return std::exchange(s.callbacks, {});
  };
  if (outcome.completed) {
    t.post([last](UrlConnection::State& s) {
      if (auto f = last(s).didFinishLoading) f();
    });
  } else {
    Error error{"plat.url", outcome.errorCode, outcome.error};
    t.post([last, error](UrlConnection::State& s) {
      if (auto f = last(s).didFailWithError) f(error);
    });
  }
}

}  // namespace

std::string UrlResponse::header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (equalsIgnoringAsciiCase(n, name)) return v;
  }
  return "";
}

std::shared_ptr<UrlConnection> UrlConnection::start(UrlRequest request, UrlConnectionCallbacks callbacks) {
  auto state = std::make_shared<State>();
  state->callbacks = std::move(callbacks);
  auto& app = Application::current();
  app.globalQueue().post([state, loop = &app.mainLoop(), request = std::move(request)] {
    ConnectionTransfer t{loop, state, -1};
    run(request, t);
  });
  // The pool task also holds the state, so dropping the returned connection stops neither the
  // transfer nor its reports.
  return std::make_shared<UrlConnection>(state);
}

void UrlConnection::cancel() {
  state_->cancelled = true;
  // Clearing the callbacks releases their captures at once; the flag makes the hooks return false
  // and keeps queued reports from running.
  state_->callbacks = {};
}

// True only after the final report has run; cancel() does not set it.
bool UrlConnection::isFinished() const { return state_->finished; }

}  // namespace plat
