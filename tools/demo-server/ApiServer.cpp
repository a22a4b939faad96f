#include "ApiServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "KeptUploads.h"
#include "MultipartReader.h"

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

// Decodes percent escapes ("+" as a blank in a query or form, as browsers send them); a broken escape stays as it is.
std::string decodeEscapes(std::string_view text, bool plusIsBlank) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0) {
      out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
      i += 2;
    } else {
      out += plusIsBlank && c == '+' ? ' ' : c;
    }
  }
  return out;
}

// The fields of a query or a form body: "a=1&b=2", each name and value decoded; a piece without a name is left out.
void addFields(std::string_view text, std::multimap<std::string, std::string>& fields) {
  while (!text.empty()) {
    const size_t amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    const size_t equals = piece.find('=');
    const std::string_view name = piece.substr(0, equals);
    if (name.empty()) continue;
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
    fields.emplace(decodeEscapes(name, true), decodeEscapes(value, true));
  }
}

// What the edge makes of a request whose fields and parts are all in: its call, its refusal and its parameters.
void completeDecoding(ApiRequest& out) {
  out.service = out.field("service");
  out.method = out.field("method");
  // Checked on the text before anything parses it.
  if (out.refusedAtEdge.empty()) out.refusedAtEdge = edgeRefusal(out);
  if (!out.refusedAtEdge.empty()) {
    out.paramsText = out.field("params");
    out.paramsJson = std::make_shared<const Json>();
    return;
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
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The request with the bytes of the parts received to files read in, for whoever reads a part's content.
ApiRequest withPartContents(const ApiRequest& request) {
  ApiRequest out = request;
  for (auto& part : out.parts) {
    if (!part.file.empty() && part.content.empty()) part.content = readWholeFile(part.file);
  }
  return out;
}

bool hasPartFiles(const ApiRequest& request) {
  for (const auto& part : request.parts) {
    if (!part.file.empty()) return true;
  }
  return false;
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

// The HTTP edge over libmicrohttpd: its own thread reads every connection (epoll), within kMostHeadBytes of memory
// each for a request's line and header, and hands a request's body on in chunks as it comes; a whole request goes
// to a small pool of workers, its connection suspended meanwhile, so that no connection holds a thread before its
// request is in, however slowly it sends. The edge's own watch closes a connection whose head is late or that must
// make room: libmicrohttpd's time-out counts only silence.
struct ApiServer::Impl {
  // One request being received, then routed, then answered; freed by the server when the request ends.
  struct Exchange {
    Impl* impl;
    MHD_Connection* connection;
    ApiRequest request;
    bool begun = false;
    bool call = false;  // "/api.do": everything kept in memory, within kMostCallBytes
    bool form = false;  // a form-encoded body, decoded into fields at its end
    size_t received = 0;
    bool keepsNoMore = false;  // past what the path takes: the rest is read and dropped
    int refusal = 0;           // the status a request refused before routing gets
    std::unique_ptr<MultipartReader> multipart;
    UploadPart part;
    bool partToFile = false;
    int partFd = -1;
    size_t partBytes = 0;
    size_t memoryBytes = 0;
    size_t fileParts = 0;
    std::vector<std::filesystem::path> partFiles;
    std::optional<ApiReply> reply;
    bool dispatched = false;

    Exchange(Impl* owner, MHD_Connection* c, std::string target) : impl(owner), connection(c) {
      request.target = std::move(target);
    }
    ~Exchange() { dropPartFiles(); }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    void closePart() {
      if (partFd >= 0) ::close(partFd);
      partFd = -1;
    }
    // The files of the parts go as soon as nobody reads them: a refusal, or the request routed.
    void dropPartFiles() {
      closePart();
      std::error_code ec;
      for (const auto& file : partFiles) std::filesystem::remove(file, ec);
      partFiles.clear();
    }
    void refuse(int status) {
      if (!refusal) refusal = status;
      keepsNoMore = true;
      dropPartFiles();
    }

    // The request's line and header are in: what the request is and how its body will be read.
    void begin(const char* httpMethod) {
      begun = true;
      request.httpMethod = httpMethod;
      MHD_get_connection_values(
          connection, MHD_HEADER_KIND,
          [](void* cls, MHD_ValueKind, const char* key, const char* value) {
            static_cast<ApiRequest*>(cls)->headers.emplace_back(key, value ? value : "");
            return MHD_YES;
          },
          &request);
      if (const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
        if (info->client_addr && info->client_addr->sa_family == AF_INET) {
          request.remotePort = ntohs(reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_port);
        }
      }
      const std::string_view target = request.target;
      const size_t question = target.find('?');
      request.path = decodeEscapes(target.substr(0, question), false);
      if (question != std::string_view::npos) addFields(target.substr(question + 1), request.fields);
      call = request.path == "/api.do";
      const std::string type = request.header("Content-Type");
      if (auto boundary = MultipartReader::boundaryOf(type)) {
        multipart = std::make_unique<MultipartReader>(
            *boundary, MultipartReader::Sink{[this](const MultipartReader::PartHead& head) { return beginPart(head); },
                                             [this](std::string_view bytes) { return partBytesIn(bytes); },
                                             [this] { return endPart(); }});
      } else {
        form = type.rfind("application/x-www-form-urlencoded", 0) == 0;
      }
    }

    // Whether the announced body is one the server reads at all.
    bool announcedTooLarge() const {
      const std::string length = request.header("Content-Length");
      if (length.empty()) return false;
      char* end = nullptr;
      errno = 0;
      const unsigned long long announced = std::strtoull(length.c_str(), &end, 10);
      return errno != 0 || *end != '\0' || announced > kMostPayloadBytes;
    }

    void take(std::string_view bytes) {
      received += bytes.size();
      if (received > kMostPayloadBytes) return refuse(413);
      if (keepsNoMore) return;
      if (call && received > kMostCallBytes) {
        // The call is refused at the edge whatever else it holds: nothing more of it is kept.
        request.refusedAtEdge = kParamsTooLarge;
        request.body.clear();
        request.parts.clear();
        keepsNoMore = true;
        return;
      }
      if (multipart) {
        if (!multipart->feed(bytes)) refuse(400);
        return;
      }
      if (!call && request.body.size() + bytes.size() > kMostCallBytes) return refuse(413);
      request.body.append(bytes);
    }

    bool beginPart(const MultipartReader::PartHead& head) {
      part = UploadPart{head.name, head.fileName, head.contentType, "", ""};
      partBytes = 0;
      partToFile = !call && !(head.fileName.empty() && head.contentType.empty());
      if (!partToFile) return true;
      if (++fileParts > kMostFilePartsPerRequest) {
        refuse(413);
        return false;
      }
      auto file = impl->kept.newPartFile();
      if (file) partFd = ::open(file->c_str(), O_WRONLY | O_CLOEXEC);
      if (!file || partFd < 0) {
        refuse(500);
        return false;
      }
      partFiles.push_back(*file);
      part.file = file->string();
      return true;
    }

    bool partBytesIn(std::string_view bytes) {
      if (!partToFile) {
        memoryBytes += bytes.size();
        if (!call && memoryBytes > kMostCallBytes) {
          refuse(413);
          return false;
        }
        part.content.append(bytes);
        return true;
      }
      partBytes += bytes.size();
      if (partBytes > kMostUploadBytes) {
        refuse(413);
        return false;
      }
      while (!bytes.empty()) {
        const ssize_t n = ::write(partFd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          refuse(500);
          return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
      }
      return true;
    }

    bool endPart() {
      if (partToFile) {
        closePart();
        request.parts.push_back(std::move(part));
      } else if (part.fileName.empty() && part.contentType.empty()) {
        request.fields.emplace(part.name, std::move(part.content));
      } else {
        request.parts.push_back(std::move(part));
      }
      return true;
    }

    // The body is in: the request as handlers see it, unless it was refused.
    void finish() {
      closePart();
      if (!keepsNoMore && multipart && !multipart->finished()) refuse(400);
      if (refusal) return;
      if (form && request.refusedAtEdge.empty()) addFields(request.body, request.fields);
      completeDecoding(request);
    }

    MHD_Result answer(const ApiReply& answered) {
      impl->handedOver(connection);
      MHD_Response* response = MHD_create_response_from_buffer(
          answered.body.size(), const_cast<char*>(answered.body.data()), MHD_RESPMEM_MUST_COPY);
      if (!response) return MHD_NO;
      MHD_add_response_header(response, "Content-Type", answered.contentType.c_str());
      if (!impl->keepsConnections || refusal) MHD_add_response_header(response, "Connection", "close");
      const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answered.status), response);
      MHD_destroy_response(response);
      return queued;
    }
  };

  // A multipart request of a plain path carries one picture; a few leave room for a form's other files.
  static constexpr size_t kMostFilePartsPerRequest = 8;
  static constexpr unsigned kWorkers = 8;

  explicit Impl(ApiServer* server) : owner(server) {}

  using Clock = std::chrono::steady_clock;
  // What the edge knows of an open connection, from libmicrohttpd's notice of its start to that of its close, which
  // comes before its socket is closed: so a socket shut under edgeMutex is still the connection's own.
  struct Link {
    int fd = -1;
    Clock::time_point since;  // when it began to wait for its request: its start, or its last reply
    bool headIn = false;      // the request's line and header are in
    bool answering = false;   // the request is whole (with a worker) or refused: the server's turn
    bool shut = false;
  };
  std::mutex edgeMutex;
  std::condition_variable edgeWake;
  std::unordered_map<MHD_Connection*, Link> links;
  std::chrono::milliseconds headDeadline{std::chrono::seconds(kHeadSeconds)};
  bool watchWaitsForever = false;
  bool watchQuitting = false;
  std::thread watch;

  ApiServer* owner;
  MHD_Daemon* daemon = nullptr;
  std::atomic<int> port{0};
  std::atomic<bool> keepsConnections{true};
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
  std::map<std::pair<std::string, std::string>, ApiHandler> calls;
  std::map<std::string, ApiHandler> paths;
  std::map<std::pair<std::string, std::string>, Access> callRules;
  std::map<std::string, Access> pathRules;
  std::set<std::string> keptPaths;  // the paths the kept uploads' handler answers
  ApiHandler unanswered;
  Observer observer;
  std::string uploadFolder;
  KeptUploads kept;

  std::mutex workMutex;
  std::condition_variable workReady;
  std::condition_variable workDone;
  std::deque<Exchange*> work;
  std::vector<std::thread> workers;
  bool stopping = false;
  bool quitting = false;
  size_t inFlight = 0;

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

  // Ends the connection: its reads end, and libmicrohttpd closes it on its own thread. Under edgeMutex.
  static void shut(Link& link) {
    ::shutdown(link.fd, SHUT_RDWR);
    link.shut = true;
  }

  static void onConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    auto* impl = static_cast<Impl*>(cls);
    std::lock_guard lock(impl->edgeMutex);
    if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
      impl->links.erase(connection);
      return;
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!info) return;
    Link& link = impl->links[connection];
    link.fd = info->connect_fd;
    link.since = Clock::now();
    impl->makeRoom(connection);
    if (impl->watchWaitsForever) impl->edgeWake.notify_one();
  }

  // Past the connections a caller whose request comes whole must find room among, the one that has waited longest
  // for its request goes. Under edgeMutex.
  void makeRoom(MHD_Connection* newest) {
    size_t open = 0;
    Link* oldest = nullptr;
    for (auto& [connection, link] : links) {
      if (link.shut) continue;
      ++open;
      if (connection != newest && !link.answering && (!oldest || link.since < oldest->since)) oldest = &link;
    }
    if (open > kMostConnections - kSpareConnections && oldest) shut(*oldest);
  }

  template <class Change>
  void changeLink(MHD_Connection* connection, Change change) {
    std::lock_guard lock(edgeMutex);
    if (auto it = links.find(connection); it != links.end()) change(it->second);
  }
  void headIn(MHD_Connection* connection) {
    changeLink(connection, [](Link& link) { link.headIn = true; });
  }
  void handedOver(MHD_Connection* connection) {
    changeLink(connection, [](Link& link) { link.answering = true; });
  }
  // The request ended: a kept connection waits for its next one from now.
  void requestEnded(MHD_Connection* connection) {
    std::lock_guard lock(edgeMutex);
    auto it = links.find(connection);
    if (it == links.end()) return;
    it->second = Link{it->second.fd, Clock::now(), false, false, it->second.shut};
    if (watchWaitsForever) edgeWake.notify_one();
  }

  // Closes each connection whose head is late, waking at the next deadline.
  void watchLoop() {
    std::unique_lock lock(edgeMutex);
    while (!watchQuitting) {
      const auto now = Clock::now();
      auto next = Clock::time_point::max();
      for (auto& [connection, link] : links) {
        if (link.shut || link.headIn) continue;
        const auto due = link.since + headDeadline;
        if (due <= now) {
          shut(link);
        } else {
          next = std::min(next, due);
        }
      }
      watchWaitsForever = next == Clock::time_point::max();
      if (watchWaitsForever) {
        edgeWake.wait(lock);
      } else {
        edgeWake.wait_until(lock, next);
      }
    }
  }

  void stopWatch() {
    {
      std::lock_guard lock(edgeMutex);
      watchQuitting = true;
    }
    edgeWake.notify_all();
    if (watch.joinable()) watch.join();
  }

  static void* onTarget(void* cls, const char* uri, MHD_Connection* connection) {
    return new Exchange(static_cast<Impl*>(cls), connection, uri ? uri : "");
  }

  static void onCompleted(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*context);
    *context = nullptr;
    static_cast<Impl*>(cls)->requestEnded(connection);
  }

  static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* httpMethod,
                              const char* /*version*/, const char* data, size_t* size, void** context) {
    auto* impl = static_cast<Impl*>(cls);
    auto* exchange = static_cast<Exchange*>(*context);
    if (!exchange) *context = exchange = new Exchange(impl, connection, url ? url : "");
    if (!exchange->begun) {
      impl->headIn(connection);
      exchange->begin(httpMethod);
      if (!exchange->announcedTooLarge()) return MHD_YES;
      exchange->refuse(413);
      return exchange->answer(ApiReply::text(413, "text/plain", "request too large"));
    }
    if (*size > 0) {
      exchange->take(std::string_view(data, *size));
      *size = 0;
      if (exchange->received <= kMostPayloadBytes) return MHD_YES;
      return exchange->answer(ApiReply::text(413, "text/plain", "request too large"));
    }
    if (exchange->reply) return exchange->answer(*exchange->reply);
    if (exchange->dispatched) return MHD_YES;
    exchange->finish();
    if (exchange->refusal) {
      return exchange->answer(ApiReply::text(exchange->refusal, "text/plain",
                                             exchange->refusal == 413 ? "request too large" : "request refused"));
    }
    return impl->dispatch(exchange);
  }

  // Hands a whole request to the workers, its connection suspended until its reply is ready.
  MHD_Result dispatch(Exchange* exchange) {
    {
      std::lock_guard lock(workMutex);
      if (!stopping) {
        handedOver(exchange->connection);
        ++inFlight;
        exchange->dispatched = true;
        MHD_suspend_connection(exchange->connection);
        work.push_back(exchange);
        workReady.notify_one();
        return MHD_YES;
      }
    }
    return exchange->answer(ApiReply::text(503, "text/plain", "the server is stopping"));
  }

  void workLoop() {
    for (;;) {
      Exchange* exchange = nullptr;
      {
        std::unique_lock lock(workMutex);
        workReady.wait(lock, [this] { return quitting || !work.empty(); });
        if (work.empty()) return;
        exchange = work.front();
        work.pop_front();
      }
      ApiReply reply;
      try {
        reply = owner->handle(exchange->request);
      } catch (...) {
        reply = ApiReply::text(500, "text/plain", "the handler failed");
      }
      exchange->reply = std::move(reply);
      exchange->dropPartFiles();
      // The exchange is the server's again from here on.
      MHD_resume_connection(exchange->connection);
      {
        std::lock_guard lock(workMutex);
        --inFlight;
      }
      workDone.notify_all();
    }
  }

  void stopWorkers() {
    {
      std::lock_guard lock(workMutex);
      quitting = true;
    }
    workReady.notify_all();
    for (auto& worker : workers) worker.join();
    workers.clear();
  }
};

ApiServer::ApiServer() : impl_(std::make_unique<Impl>(this)) {}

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
  impl_->keptPaths.erase(path);
}

ApiHandler ApiServer::pathHandlerOf(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto found = impl_->paths.find(path);
  return found == impl_->paths.end() ? ApiHandler() : found->second;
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

void ApiServer::setKeepsConnections(bool keeps) { impl_->keepsConnections = keeps; }

void ApiServer::setHeadDeadline(std::chrono::milliseconds deadline) {
  std::lock_guard lock(impl_->edgeMutex);
  impl_->headDeadline = deadline;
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

void ApiServer::setUploadFolder(std::string folder) {
  std::lock_guard lock(impl_->mutex);
  impl_->uploadFolder = std::move(folder);
}

ApiReply ApiServer::handle(const ApiRequest& request, bool* answeredOut) {
  ApiHandler handler;
  ApiHandler unanswered;
  Observer observer;
  bool keeps = false;
  {
    std::unique_lock lock(impl_->mutex);
    impl_->released.wait(lock, [this] { return !impl_->held; });
    if (request.path == "/api.do") {
      if (auto it = impl_->calls.find({request.service, request.method}); it != impl_->calls.end()) {
        handler = it->second;
      }
    } else {
      handler = impl_->pathHandler(request.path);
      keeps = impl_->keptPaths.count(request.path) > 0;
    }
    unanswered = impl_->unanswered;
    observer = impl_->observer;
  }
  // Only the kept uploads' handler takes a received part as its file; whoever else reads a part reads its bytes.
  std::optional<ApiRequest> loaded;
  const auto contents = [&]() -> const ApiRequest& {
    if (!hasPartFiles(request)) return request;
    if (!loaded) loaded = withPartContents(request);
    return *loaded;
  };
  bool answered = static_cast<bool>(handler) && request.refusedAtEdge.empty();
  ApiReply reply;
  if (!request.refusedAtEdge.empty()) {
    reply = refuseAtEdge(request.refusedAtEdge);
  } else if (answered) {
    reply = keeps ? handler(request) : handler(contents());
  } else if (unanswered) {
    reply = unanswered(contents());
  } else if (request.path == "/api.do") {
    reply = ApiReply::json(
        {{"code", "UNANSWERED_BY_SERVER"}, {"msg", "no handler for " + request.service + "/" + request.method}}, 501);
  } else {
    reply = ApiReply::text(404, "text/plain", "no handler for " + request.path);
  }
  if (observer) observer(contents(), reply, answered);
  if (answeredOut) *answeredOut = answered;
  return reply;
}

bool ApiServer::start() {
  if (impl_->daemon) return true;
  std::string folder;
  {
    std::lock_guard lock(impl_->mutex);
    folder = impl_->uploadFolder;
  }
  if (!impl_->kept.open(folder)) return false;
  {
    std::lock_guard lock(impl_->workMutex);
    impl_->stopping = false;
    impl_->quitting = false;
  }
  for (unsigned i = 0; i < Impl::kWorkers; ++i) impl_->workers.emplace_back([this] { impl_->workLoop(); });
  {
    std::lock_guard lock(impl_->edgeMutex);
    impl_->watchQuitting = false;
  }
  impl_->watch = std::thread([this] { impl_->watchLoop(); });
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  impl_->daemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Impl::onRequest,
      impl_.get(), MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      static_cast<size_t>(kMostHeadBytes), MHD_OPTION_CONNECTION_LIMIT, kMostConnections, MHD_OPTION_CONNECTION_TIMEOUT,
      kIdleSeconds, MHD_OPTION_URI_LOG_CALLBACK, &Impl::onTarget, impl_.get(), MHD_OPTION_NOTIFY_COMPLETED,
      &Impl::onCompleted, impl_.get(), MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, impl_.get(), MHD_OPTION_END);
  const MHD_DaemonInfo* bound = impl_->daemon ? MHD_get_daemon_info(impl_->daemon, MHD_DAEMON_INFO_BIND_PORT) : nullptr;
  if (!bound || bound->port == 0) {
    if (impl_->daemon) MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
    impl_->stopWatch();
    impl_->stopWorkers();
    impl_->kept.close();
    return false;
  }
  impl_->port = bound->port;
  return true;
}

void ApiServer::stop() {
  if (!impl_->daemon) return;
  {
    // No connection may stay suspended when the daemon stops: requests still with the workers are finished first,
    // and none is handed over from here on.
    std::unique_lock lock(impl_->workMutex);
    impl_->stopping = true;
    impl_->workDone.wait(lock, [this] { return impl_->inFlight == 0; });
  }
  // The watch goes first: it shuts only sockets the daemon still holds.
  impl_->stopWatch();
  MHD_stop_daemon(impl_->daemon);
  impl_->daemon = nullptr;
  impl_->stopWorkers();
  impl_->kept.close();
  std::lock_guard lock(impl_->edgeMutex);
  impl_->links.clear();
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
    KeptUploads::Refusal why = KeptUploads::Refusal::Failed;
    auto kept =
        part->file.empty() ? impl_->kept.keepBytes(part->content, &why) : impl_->kept.keepFile(part->file, &why);
    if (!kept) {
      if (why == KeptUploads::Refusal::TooLarge) {
        return ApiReply::json({{"code", "FILE_TOO_LARGE"}, {"msg", "the file is too large"}}, 413);
      }
      if (why == KeptUploads::Refusal::Full) {
        return ApiReply::json(
            {{"code", "UPLOADS_FULL"}, {"msg", "the room for new pictures is full of recent uploads: try again later"}},
            507);
      }
      return ApiReply::json({{"code", "FILE_NOT_KEPT"}, {"msg", "the file could not be kept"}}, 500);
    }
    const std::string id = kept->newName.substr(0, kept->newName.size() - 4);
    return ApiReply::json({{"id", id}, {"newName", kept->newName}, {"oldName", part->fileName}, {"size", kept->size}});
  };
  onPath("/uploadImage.do", kAnyone, upload);
  onPath("/uploadIdcardImage.do", kAnyone, upload);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->keptPaths = {"/uploadImage.do", "/uploadIdcardImage.do"};
  }
  onPath("/files/", kAnyone, [this](const ApiRequest& request) {
    std::string name = request.path.substr(request.path.rfind('/') + 1);
    bool found = false;
    std::string bytes = storedFile(name, &found);
    if (!found) return ApiReply::text(404, "text/plain", "no file " + name);
    return ApiReply::text(200, "image/jpeg", std::move(bytes));
  });
}

std::string ApiServer::storedFile(const std::string& newName, bool* found) const {
  auto bytes = impl_->kept.read(newName);
  if (found) *found = bytes.has_value();
  return bytes ? std::move(*bytes) : "";
}

KeptUploads& ApiServer::uploads() { return impl_->kept; }

int ApiServer::port() const { return impl_->port; }

std::string ApiServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port()); }

}  // namespace demo
