#include "platform/standins/PaymentRegistration.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Settings.h"

namespace plat {

namespace {

constexpr const char* kAlipayNoticeKey = "vendor.alipay.noticeKey";
constexpr const char* kWeChatNoticeKey = "vendor.wechat.noticeKey";
constexpr const char* kWeChatNotifyUrl = "vendor.wechat.notifyUrl";
constexpr const char* kAlipayKeyFile = "vendor.alipay.privateKeyFile";
// A registration is three short texts; anything larger is no registration.
constexpr size_t kRegistrationMostBytes = 8192;

// The folder is the user's alone: a folder and no link, his, closed to everyone else.
bool isPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<std::filesystem::path> privateFolder(const std::filesystem::path& folder, bool create) {
  if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!isPrivateFolder(folder)) return std::nullopt;
  return folder;
}

// The user's runtime folder when the session gives him one of his own, else his folder under the temp folder, whose
// name anyone could take first: it is used only when it turns out to be his alone.
std::optional<std::filesystem::path> runtimeFolder(bool create) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/' && isPrivateFolder(runtime)) {
    return privateFolder(std::filesystem::path(runtime) / "itclient", create);
  }
  const char* temp = std::getenv("TMPDIR");
  const std::filesystem::path base = temp && *temp == '/' ? std::filesystem::path(temp) : "/tmp";
  return privateFolder(base / ("itclient-" + std::to_string(::geteuid())), create);
}

// A host as an address names it (a name, an IPv4 or a bracketed IPv6 address) and a port: one plain file name.
bool namesAServer(const std::string& host, const std::string& port) {
  const bool plainHost = !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
  });
  const bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
  return plainHost && digits && std::stoi(port) >= 1 && std::stoi(port) <= 65535;
}

// The text of a file that is the user's alone: a regular file and no link, his, closed to everyone else.
std::optional<std::string> privateFileText(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
      (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 && static_cast<size_t>(info.st_size) <= kRegistrationMostBytes) {
    text.emplace();
    char buffer[1024];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0 && text) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || text->size() + static_cast<size_t>(n) > kRegistrationMostBytes) {
        text.reset();
      } else {
        text->append(buffer, static_cast<size_t>(n));
      }
    }
  }
  ::close(fd);
  return text;
}

constexpr std::string_view kFilePrefix = "payment-";
constexpr std::string_view kFileSuffix = ".json";

// Whether a server listens at host:port: a connection taken within the time.
bool answers(const std::string& host, const std::string& port, std::chrono::milliseconds answerTime) {
  // A bracketed IPv6 address is named without its brackets.
  const std::string name =
      host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), port.c_str(), &hints, &found) != 0) return false;
  bool answered = false;
  for (const addrinfo* at = found; at && !answered; at = at->ai_next) {
    const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, at->ai_addr, at->ai_addrlen) == 0) {
      answered = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      answered = ::poll(&p, 1, static_cast<int>(answerTime.count())) > 0 &&
                 ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return answered;
}

}  // namespace

std::map<std::string, std::string> paymentSettings(const PaymentRegistration& registration) {
  std::map<std::string, std::string> settings = {{kAlipayNoticeKey, registration.noticeKey},
                                                 {kWeChatNoticeKey, registration.noticeKey},
                                                 {kWeChatNotifyUrl, registration.wechatNotifyUrl}};
  if (!registration.alipayPrivateKeyFile.empty()) settings[kAlipayKeyFile] = registration.alipayPrivateKeyFile;
  return settings;
}

std::optional<std::filesystem::path> paymentRegistrationFile(const std::string& host, const std::string& port,
                                                             bool create) {
  if (!namesAServer(host, port)) return std::nullopt;
  auto folder = runtimeFolder(create);
  if (!folder) return std::nullopt;
  return *folder / (std::string(kFilePrefix) + host + "-" + port + std::string(kFileSuffix));
}

void dropUnansweredPaymentRegistrations(std::chrono::milliseconds answerTime) {
  const auto folder = runtimeFolder(false);
  if (!folder) return;
  struct Left {
    std::filesystem::path file;
    std::string host, port;
  };
  std::vector<Left> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kind;
    if (name.size() <= kFilePrefix.size() + kFileSuffix.size() || !name.starts_with(kFilePrefix) ||
        !name.ends_with(kFileSuffix) || !it->is_regular_file(kind)) {
      continue;
    }
    // "payment-HOST-PORT.json": the port after the last dash, as a host may hold dashes and a port never does.
    const std::string server = name.substr(kFilePrefix.size(), name.size() - kFilePrefix.size() - kFileSuffix.size());
    const size_t dash = server.rfind('-');
    if (dash == std::string::npos || !namesAServer(server.substr(0, dash), server.substr(dash + 1))) continue;
    found.push_back({it->path(), server.substr(0, dash), server.substr(dash + 1)});
  }
  for (const auto& left : found) {
    if (!answers(left.host, left.port, answerTime)) ::unlink(left.file.c_str());
  }
}

PublishedPaymentRegistration::PublishedPaymentRegistration(const std::string& host, int port,
                                                           const PaymentRegistration& registration) {
  const auto file = paymentRegistrationFile(host, std::to_string(port), true);
  if (!file || registration.noticeKey.empty()) return;
  const std::string text = nlohmann::json{{"noticeKey", registration.noticeKey},
                                          {"wechatNotifyUrl", registration.wechatNotifyUrl},
                                          {"alipayPrivateKeyFile", registration.alipayPrivateKeyFile}}
                               .dump();
  // Written whole under another name, then put in place, so that a reader never meets half of it; in a folder of
  // the user's alone.
  if (!writeFileAtomically(*file, text, true)) return;
  file_ = *file;
}

PublishedPaymentRegistration::~PublishedPaymentRegistration() {
  if (!file_.empty()) ::unlink(file_.c_str());
}

std::optional<PaymentRegistration> publishedPaymentRegistration(const std::string& host, const std::string& port) {
  const auto file = paymentRegistrationFile(host, port);
  if (!file) return std::nullopt;
  const auto text = privateFileText(*file);
  nlohmann::json value;
  if (!text || parseBoundedJson(*text, value, {kRegistrationMostBytes, 4}) != JsonRefusal::None || !value.is_object()) {
    return std::nullopt;
  }
  const auto member = [&value](const char* name) {
    const auto found = value.find(name);
    return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  PaymentRegistration registration{member("noticeKey"), member("wechatNotifyUrl"), member("alipayPrivateKeyFile")};
  if (registration.noticeKey.empty()) return std::nullopt;
  return registration;
}

void usePublishedPaymentRegistration(Settings& settings, const std::string& host, const std::string& port) {
  // A configuration that names a notice key has registered with the providers itself.
  if (!settings.string(kAlipayNoticeKey).empty() || !settings.string(kWeChatNoticeKey).empty()) return;
  std::vector<std::string> unset;
  for (const char* key : {kAlipayNoticeKey, kWeChatNoticeKey, kWeChatNotifyUrl, kAlipayKeyFile}) {
    if (settings.string(key).empty()) unset.emplace_back(key);
  }
  settings.setLater(unset, [host, port] {
    const auto registration = publishedPaymentRegistration(host, port);
    return registration ? paymentSettings(*registration) : std::map<std::string, std::string>();
  });
}

}  // namespace plat
