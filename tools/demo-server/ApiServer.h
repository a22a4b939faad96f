#pragma once
// The application server's protocol on 127.0.0.1: "api.do" calls routed by service and method (the parameters
// decoded from their escaped JSON), and plain paths for uploads, files and web pages. The demo server and the
// tests' fake server are both built on it. Handlers run on the server's own threads; registration is thread-safe.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demo {

class KeptUploads;

// What any call needs at most, with a wide margin: the client's deepest parameters are an object inside the call's
// object ({"str": {...}}), all texts; its largest are a few short free texts (pictures travel as file parts). A call
// beyond these is refused before any handler runs and before its parameters are parsed, so that no nesting or size a
// caller chooses can exhaust the server thread's stack or memory: the simulator runs the demo server inside its own
// process, which would go down with it.
inline constexpr size_t kMostParamsDepth = 8;
inline constexpr size_t kMostParamsBytes = 64 * 1024;
// An "/api.do" request as a whole, its body and its decoded fields together: parameters percent-escaped in a form
// body take up to three bytes each, and are counted again as fields.
inline constexpr size_t kMostCallBytes = 8 * kMostParamsBytes;
// Any request's body: one announced or sent beyond this is refused (413) without reading on. Within it, a path other
// than "/api.do" keeps at most kMostCallBytes of fields and plain body in memory, and its file parts on disk, each at
// most kMostUploadBytes (KeptUploads.h); what passes those is read to its end, kept nowhere, and refused (413).
inline constexpr size_t kMostPayloadBytes = 32 * 1024 * 1024;
// The memory the server gives one connection, whatever it sends: its request's line and header must fit in it. A
// call travels in its address, its parameters escaped (a Chinese character takes nine bytes), and the pages' longest
// texts take a few KB of it. A line or header that does not fit is refused (414, 431) and its connection closed,
// unread; a call by address can thus no longer reach kMostParamsBytes, which still bounds a form's parameters.
inline constexpr size_t kMostHeadBytes = 64 * 1024;
// Connections served at once (no more are taken until one closes), and how long one may stay
// silent, a request half sent or a kept connection idle, before it is closed. A connection that trickles its request
// holds no thread: the server's own loop reads every connection, and a request goes to a handler only once whole.
inline constexpr unsigned kMostConnections = 128;
inline constexpr unsigned kIdleSeconds = 10;
// Nor does it hold a slot for long, however steadily it trickles: a request's line and header must be in within this
// from the connection's start (on a kept connection, from its last reply), or the connection is closed. And past
// kMostConnections less kSpareConnections, each new connection makes room by closing the one that has waited longest
// for its request (its head or body still coming, or kept idle), so that a slot is always left for a caller whose
// request comes whole at once, however many trickle: they all come from 127.0.0.1, where no count by address helps.
inline constexpr unsigned kHeadSeconds = 10;
inline constexpr unsigned kSpareConnections = 8;
// The codes of a call refused at the edge.
inline constexpr const char* kParamsTooDeep = "PARAM_TOO_DEEP";
inline constexpr const char* kParamsTooLarge = "PARAM_TOO_LARGE";

// One file part of a multipart/form-data request.
struct UploadPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
  // Where the part's bytes were received to, in the server's upload folder, while its request lasts ("" for a part of
  // "/api.do", kept in memory with the call). The kept uploads' handler keeps that file as it is; any other handler,
  // and the observer, get its bytes read into `content`.
  std::string file;
};

// One request as the server saw it.
struct ApiRequest {
  std::string httpMethod;  // "GET", "POST"
  std::string path;        // "/api.do", "/uploadImage.do"
  std::string target;      // the request target as sent, query still escaped
  std::string body;
  int remotePort = 0;  // the client's port: one per connection, so kept connections can be counted
  std::vector<std::pair<std::string, std::string>> headers;
  std::multimap<std::string, std::string> fields;  // decoded query and form fields
  std::vector<UploadPart> parts;
  std::string service;  // "service" and "method" of an api.do call
  std::string method;
  std::string paramsText;  // the decoded "params" text as it came
  std::shared_ptr<const nlohmann::json> paramsJson;
  // The code the call is refused with before it is routed (kParamsTooDeep, kParamsTooLarge), "" when it is within
  // what any call needs; a refused call's parameters are left unparsed (null).
  std::string refusedAtEdge;

  // The decoded parameters: the JSON of "params", or the form fields other than service and method as an object
  // when there is no "params"; JSON null when "params" is not JSON.
  const nlohmann::json& params() const;
  bool hasHeader(std::string_view name) const;
  std::string header(std::string_view name) const;  // "" when absent; names match without regard to case
  std::string field(const std::string& name) const;
};

struct ApiReply {
  int status = 200;
  std::string contentType = "application/json;charset=UTF-8";
  std::string body;

  static ApiReply json(const nlohmann::json& value, int status = 200);
  // The envelope {"code", "msg", "result"}; a null result is left out.
  static ApiReply envelope(const std::string& code, const std::string& msg, const nlohmann::json& result);
  static ApiReply success(const nlohmann::json& result);
  static ApiReply text(int status, std::string contentType, std::string body);
};

using ApiHandler = std::function<ApiReply(const ApiRequest&)>;

// Who may make a call, as the operator's server decides it from the call's token (header "x_access_token"). Every
// route states its rule as it is registered (there is no default), and the server that registers it holds it.
struct Access {
  enum class Kind {
    Anyone,    // no token needed: the ways in (logging in, registering, a code, a new password), the version check,
               // and the plain paths the client reaches without a token (uploads and the files they keep)
    LoggedIn,  // a known token; whoever the reply is for is the caller the token names
    ActsAs,    // a known token, and the parameter `key` (inside the object parameter `inside` when set) names the
               // caller: nobody acts for another user whatever ids the call names
  };
  Kind kind;
  const char* key = nullptr;
  const char* inside = nullptr;
};
inline constexpr Access kAnyone{Access::Kind::Anyone};
inline constexpr Access kLoggedIn{Access::Kind::LoggedIn};
constexpr Access actsAs(const char* key, const char* inside = nullptr) { return {Access::Kind::ActsAs, key, inside}; }

// One registered route and its rule: a call of "/api.do" (path "/api.do", its service and method) or a plain path
// (service and method empty).
struct Route {
  std::string path;
  std::string service;
  std::string method;
  Access access;
};

class ApiServer {
 public:
  ApiServer();
  ~ApiServer();
  ApiServer(const ApiServer&) = delete;
  ApiServer& operator=(const ApiServer&) = delete;

  // Registers a call with the rule of who may make it; the rule is kept in the table of routes(), the handler holds it.
  void on(const std::string& service, const std::string& method, Access access, ApiHandler handler);
  // The handler of a call, or none: so that a later part of a server can put a check in front of it.
  ApiHandler handlerOf(const std::string& service, const std::string& method) const;
  // A path other than "/api.do": exact ("/uploadImage.do"), or every path below a prefix ending in "/" ("/files/").
  void onPath(const std::string& path, Access access, ApiHandler handler);
  // The handler registered for exactly that path, or none: so that a test can put itself in front of it.
  ApiHandler pathHandlerOf(const std::string& path) const;
  // Every registered route with its rule, in one table: the calls by service and method, then the plain paths.
  std::vector<Route> routes() const;
  // What an unanswered call gets; by default a clear failure (code "UNANSWERED_BY_SERVER" naming the call).
  void setUnanswered(ApiHandler handler);
  // Where the uploads are received and kept: a folder the server owns, made owner-only and emptied of an earlier
  // server's uploads as it starts and as it stops. Without one, a private temporary folder, removed at the stop. Set
  // before start().
  void setUploadFolder(std::string folder);
  // Answers the two upload paths ("/uploadImage.do", "/uploadIdcardImage.do") by keeping each part "file" under a
  // new name nobody can guess (random hex and ".jpg") and replying {"id" (the name without ".jpg"), "newName",
  // "oldName", "size"}, and serves what was kept below "/files/" (any folder
  // and size directory). Replaces handlers of those paths. Open to anyone: the client's uploader sends no token, and
  // an image view loads a picture's address without one. What is kept lies on disk, within the caps of KeptUploads.h,
  // the oldest that nothing names dropped to make room; when only named ones could make it, the upload is refused
  // (507, code "UPLOADS_FULL").
  void enableUploads();
  // The bytes kept under a new name, or "" with found false.
  std::string storedFile(const std::string& newName, bool* found = nullptr) const;
  // The uploads kept: what a server's world tells them and asks of them (KeptUploads.h).
  KeptUploads& uploads();

  // Told of every request with the reply it got and whether a handler answered it.
  using Observer = std::function<void(const ApiRequest&, const ApiReply&, bool answered)>;
  void setObserver(Observer observer);

  // Whether a connection serves call after call (the default, as the application server does) or one request, its
  // reply saying so ("Connection: close"). The tests' server serves one: it is stopped after every test, and a kept
  // connection the process's connection cache still holds would make the stop wait out its idle time.
  void setKeepsConnections(bool keeps);

  // While held, every request waits before it is routed (connections are taken meanwhile): a server can listen
  // before its handlers are all in place. Not held at first.
  void holdCalls();
  void releaseCalls();

  // The time a request's head may take (kHeadSeconds by default); before start(). A test sets it short.
  void setHeadDeadline(std::chrono::milliseconds deadline);

  // Listens on 127.0.0.1 on a free port; false when no port could be bound.
  bool start();
  void stop();
  int port() const;
  std::string baseURL() const;  // "http://127.0.0.1:<port>"

  // Routes one decoded request as the listener does (answered tells whether a handler took it; a call refused at the
  // edge reaches none).
  ApiReply handle(const ApiRequest& request, bool* answered = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace demo
