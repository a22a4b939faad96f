#include "ApiServer.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <thread>

#include "DemoRandom.h"

namespace demo {

using Json = nlohmann::json;

namespace {

const Json& nullJson() {
  static const Json null;
  return null;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Whether the text nests arrays and objects deeper than the limit, stopping as soon as it does. Brackets inside
// strings do not count; a malformed text is left for the parser to refuse.
bool nestedDeeperThan(std::string_view text, size_t limit) {
  size_t depth = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      while (p < end) {
        const void* stop = std::memchr(p, '"', static_cast<size_t>(end - p));
        if (!stop) return false;
        const char* quote = static_cast<const char*>(stop);
        size_t backslashes = 0;
        for (const char* b = quote; b > p && b[-1] == '\\'; --b) ++backslashes;
        p = quote + 1;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// The edge's refusal of a decoded request, "" when it is within what any call needs.
std::string edgeRefusal(const ApiRequest& request) {
  const bool call = request.path == "/api.do";
  size_t fieldBytes = 0;
  for (const auto& [name, value] : request.fields) fieldBytes += name.size() + value.size();
  if (call) {
    size_t bytes = request.body.size() + fieldBytes;
    for (const auto& part : request.parts) bytes += part.content.size();
    if (bytes > kMostCallBytes) return kParamsTooLarge;
  }
  if (auto it = request.fields.find("params"); it != request.fields.end()) {
    if (nestedDeeperThan(it->second, kMostParamsDepth)) return kParamsTooDeep;
    return it->second.size() > kMostParamsBytes ? kParamsTooLarge : "";
  }
  // Without "params" the fields are the parameters.
  return call && fieldBytes > kMostParamsBytes ? kParamsTooLarge : "";
}

ApiReply refuseAtEdge(const std::string& code) {
  return ApiReply::envelope(code, code == kParamsTooDeep ? "参数嵌套太深" : "参数太大", nullptr);
}

ApiRequest decode(const httplib::Request& req) {
  ApiRequest out;
  out.httpMethod = req.method;
  out.path = req.path;
  out.target = req.target;
  out.body = req.body;
  out.remotePort = req.remote_port;
  for (const auto& [name, value] : req.headers) out.headers.emplace_back(name, value);
  for (const auto& [name, value] : req.params) out.fields.emplace(name, value);
  for (const auto& [name, file] : req.files) {
    if (file.filename.empty() && file.content_type.empty()) {
      out.fields.emplace(name, file.content);
    } else {
      out.parts.push_back({file.name, file.filename, file.content_type, file.content});
    }
  }
  out.service = out.field("service");
  out.method = out.field("method");
  // Checked on the text before anything parses it.
  out.refusedAtEdge = edgeRefusal(out);
  if (!out.refusedAtEdge.empty()) {
    out.paramsText = out.field("params");
    out.paramsJson = std::make_shared<const Json>();
    return out;
  }
  if (auto it = out.fields.find("params"); it != out.fields.end()) {
    out.paramsText = it->second;
    Json parsed = Json::parse(out.paramsText, nullptr, false);
    out.paramsJson = std::make_shared<const Json>(parsed.is_discarded() ? Json() : std::move(parsed));
  } else {
    Json object = Json::object();
    for (const auto& [name, value] : out.fields) {
      if (name != "service" && name != "method") object[name] = value;
    }
    out.paramsJson = std::make_shared<const Json>(std::move(object));
  }
  return out;
}

}  // namespace

const Json& ApiRequest::params() const { return paramsJson ? *paramsJson : nullJson(); }

bool ApiRequest::hasHeader(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (equalsIgnoreCase(n, name)) return true;
  }
  return false;
}

std::string ApiRequest::header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (equalsIgnoreCase(n, name)) return v;
  }
  return "";
}

std::string ApiRequest::field(const std::string& name) const {
  auto it = fields.find(name);
  return it == fields.end() ? "" : it->second;
}

ApiReply ApiReply::json(const Json& value, int status) {
  ApiReply reply;
  reply.status = status;
  reply.body = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return reply;
}

ApiReply ApiReply::envelope(const std::string& code, const std::string& msg, const Json& result) {
  Json body = {{"code", code}, {"msg", msg}};
  if (!result.is_null()) body["result"] = result;
  return json(body);
}

ApiReply ApiReply::success(const Json& result) { return envelope("SUCCESS", "成功", result); }

ApiReply ApiReply::text(int status, std::string contentType, std::string body) {
  ApiReply reply;
  reply.status = status;
  reply.contentType = std::move(contentType);
  reply.body = std::move(body);
  return reply;
}

struct ApiServer::Impl {
  httplib::Server server;
  std::thread listener;
  std::atomic<int> port{0};
  std::atomic<bool> listenerDone{false};
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
  std::map<std::pair<std::string, std::string>, ApiHandler> calls;
  std::map<std::string, ApiHandler> paths;
  std::map<std::pair<std::string, std::string>, Access> callRules;
  std::map<std::string, Access> pathRules;
  ApiHandler unanswered;
  Observer observer;
  std::map<std::string, std::string> files;

  // The handler of a plain path: exact match first, then the longest prefix ending in "/".
  ApiHandler pathHandler(const std::string& path) {
    if (auto it = paths.find(path); it != paths.end()) return it->second;
    ApiHandler best;
    size_t bestLength = 0;
    for (const auto& [prefix, handler] : paths) {
      if (!prefix.empty() && prefix.back() == '/' && path.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
        best = handler;
        bestLength = prefix.size();
      }
    }
    return best;
  }
};

ApiServer::ApiServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.set_keep_alive_timeout(1);
  // A client keeps its connection for call after call: no Nagle wait on each small reply, no forced reconnect after
  // a handful of requests.
  impl_->server.set_tcp_nodelay(true);
  impl_->server.set_payload_max_length(kMostPayloadBytes);
  setKeepsConnections(true);
  auto route = [this](const httplib::Request& req, httplib::Response& res) {
    ApiRequest request = decode(req);
    ApiReply reply = handle(request);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  };
  impl_->server.Get(".*", route);
  impl_->server.Post(".*", route);
}

ApiServer::~ApiServer() { stop(); }

void ApiServer::on(const std::string& service, const std::string& method, Access access, ApiHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->calls[{service, method}] = std::move(handler);
  impl_->callRules[{service, method}] = access;
}

ApiHandler ApiServer::handlerOf(const std::string& service, const std::string& method) const {
  std::lock_guard lock(impl_->mutex);
  auto found = impl_->calls.find({service, method});
  return found == impl_->calls.end() ? ApiHandler() : found->second;
}

void ApiServer::onPath(const std::string& path, Access access, ApiHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->paths[path] = std::move(handler);
  impl_->pathRules[path] = access;
}

std::vector<Route> ApiServer::routes() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<Route> all;
  for (const auto& [call, access] : impl_->callRules) all.push_back({"/api.do", call.first, call.second, access});
  for (const auto& [path, access] : impl_->pathRules) all.push_back({path, "", "", access});
  return all;
}

void ApiServer::setUnanswered(ApiHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->unanswered = std::move(handler);
}

void ApiServer::setKeepsConnections(bool keeps) {
  constexpr size_t kCallsPerKeptConnection = 100000;
  impl_->server.set_keep_alive_max_count(keeps ? kCallsPerKeptConnection : 1);
}

void ApiServer::holdCalls() {
  std::lock_guard lock(impl_->mutex);
  impl_->held = true;
}

void ApiServer::releaseCalls() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->held = false;
  }
  impl_->released.notify_all();
}

void ApiServer::setObserver(Observer observer) {
  std::lock_guard lock(impl_->mutex);
  impl_->observer = std::move(observer);
}

ApiReply ApiServer::handle(const ApiRequest& request, bool* answeredOut) {
  ApiHandler handler;
  ApiHandler unanswered;
  Observer observer;
  {
    std::unique_lock lock(impl_->mutex);
    impl_->released.wait(lock, [this] { return !impl_->held; });
    if (request.path == "/api.do") {
      if (auto it = impl_->calls.find({request.service, request.method}); it != impl_->calls.end()) {
        handler = it->second;
      }
    } else {
      handler = impl_->pathHandler(request.path);
    }
    unanswered = impl_->unanswered;
    observer = impl_->observer;
  }
  bool answered = static_cast<bool>(handler) && request.refusedAtEdge.empty();
  ApiReply reply;
  if (!request.refusedAtEdge.empty()) {
    reply = refuseAtEdge(request.refusedAtEdge);
  } else if (answered) {
    reply = handler(request);
  } else if (unanswered) {
    reply = unanswered(request);
  } else if (request.path == "/api.do") {
    reply = ApiReply::json(
        {{"code", "UNANSWERED_BY_SERVER"}, {"msg", "no handler for " + request.service + "/" + request.method}}, 501);
  } else {
    reply = ApiReply::text(404, "text/plain", "no handler for " + request.path);
  }
  if (observer) observer(request, reply, answered);
  if (answeredOut) *answeredOut = answered;
  return reply;
}

bool ApiServer::start() {
  if (impl_->listener.joinable()) return true;
  int port = impl_->server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return false;
  impl_->port = port;
  impl_->listenerDone = false;
  impl_->listener = std::thread([this] {
    impl_->server.listen_after_bind();
    impl_->listenerDone = true;
  });
  // Connections wait in the socket's backlog meanwhile; the wait is only so that stop() cannot come before the
  // listener runs, which would leave it running.
  while (!impl_->server.is_running() && !impl_->listenerDone) std::this_thread::yield();
  return true;
}

void ApiServer::stop() {
  if (!impl_->listener.joinable()) return;
  impl_->server.stop();
  impl_->listener.join();
}

void ApiServer::enableUploads() {
  auto upload = [this](const ApiRequest& request) {
    const UploadPart* part = nullptr;
    for (const auto& p : request.parts) {
      if (p.name == "file") part = &p;
    }
    if (!part) return ApiReply::json({{"code", "NO_FILE"}, {"msg", "no part named file"}}, 400);
    // Every kept file is served to anyone who names it (an image view loads it without a token), identity cards
    // included: its name is 128 random bits, which no count of earlier uploads tells. The id is that name without its
    // ".jpg", as the calls that link an upload name it.
    const std::string id = unguessableHex(16);
    const std::string newName = id + ".jpg";
    std::lock_guard lock(impl_->mutex);
    impl_->files[newName] = part->content;
    return ApiReply::json(
        {{"id", id}, {"newName", newName}, {"oldName", part->fileName}, {"size", part->content.size()}});
  };
  onPath("/uploadImage.do", kAnyone, upload);
  onPath("/uploadIdcardImage.do", kAnyone, upload);
  onPath("/files/", kAnyone, [this](const ApiRequest& request) {
    std::string name = request.path.substr(request.path.rfind('/') + 1);
    bool found = false;
    std::string bytes = storedFile(name, &found);
    if (!found) return ApiReply::text(404, "text/plain", "no file " + name);
    return ApiReply::text(200, "image/jpeg", std::move(bytes));
  });
}

std::string ApiServer::storedFile(const std::string& newName, bool* found) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->files.find(newName);
  if (found) *found = it != impl_->files.end();
  return it == impl_->files.end() ? "" : it->second;
}

int ApiServer::port() const { return impl_->port; }

std::string ApiServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port()); }

}  // namespace demo
