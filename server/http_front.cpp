#include "server/http_front.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "server/board_html.h"
#include "server/board_pages.h"
#include "server/leaderboard_handlers.h"
#include "server/request_log.h"

namespace leaderboard {

namespace {

struct ResponseDestroyer {
  void operator()(MHD_Response* response) const { MHD_destroy_response(response); }
};
using ResponsePtr = std::unique_ptr<MHD_Response, ResponseDestroyer>;

struct DaemonStopper {
  void operator()(MHD_Daemon* daemon) const { MHD_stop_daemon(daemon); }
};
using DaemonPtr = std::unique_ptr<MHD_Daemon, DaemonStopper>;

// What the server keeps for one request between its callbacks.
struct RequestState {
  size_t targetBytes = 0;
  bool headSeen = false;
  bool answered = false;
  // A run upload's body, up to its bound; past it the rest is dropped.
  bool upload = false;
  std::string body;
  bool tooLarge = false;
  // A replay's reply, set on a replay thread, and whether the connection
  // waits for it.
  std::mutex mutex;
  std::optional<Reply> replayed;
  bool suspended = false;
};

std::string PeerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return {};
  char text[INET6_ADDRSTRLEN] = {};
  const sockaddr* address = info->client_addr;
  if (address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
  }
  return text;
}

MHD_Result AddParam(void* cls, MHD_ValueKind, const char* key, size_t keySize, const char* value,
                    size_t valueSize) {
  // Sizes, not C strings: a "%00" inside a value must stay in it and be
  // refused, not cut the value short.
  static_cast<QueryParams*>(cls)->emplace(std::string(key, keySize),
                                          value ? std::string(value, valueSize) : std::string());
  return MHD_YES;
}

}  // namespace

struct HttpFront::Callbacks {
  static void* UriSeen(void*, const char* uri, MHD_Connection*) {
    // The raw target, before the server decodes it: its length is what a
    // client sent. Freed in Completed.
    auto state = std::make_unique<RequestState>();
    state->targetBytes = uri ? std::strlen(uri) : 0;
    return state.release();
  }

  static void Completed(void* cls, MHD_Connection* connection, void** requestContext, MHD_RequestTerminationCode) {
    std::unique_ptr<RequestState> state(static_cast<RequestState*>(*requestContext));
    *requestContext = nullptr;
    static_cast<HttpFront*>(cls)->deadline_.ReplySent(connection);
  }

  static void ConnectionEvent(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    HttpFront& front = *static_cast<HttpFront*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      if (info) front.deadline_.Opened(connection, info->connect_fd);
    } else {
      front.deadline_.Closed(connection);
    }
  }

  static MHD_Result Request(void* cls, MHD_Connection* connection, const char* url, const char* method,
                            const char*, const char* upload, size_t* uploadSize, void** requestContext) {
    HttpFront& front = *static_cast<HttpFront*>(cls);
    auto* state = static_cast<RequestState*>(*requestContext);
    if (!state) return MHD_NO;  // every request passes UriSeen first
    bool lateHead = false;
    if (!state->headSeen) {
      state->headSeen = true;
      // Answered once the request is whole: a reply queued now would make
      // the server close the connection instead of keeping it alive.
      if (front.deadline_.HeadArrived(connection)) return MHD_YES;
      lateHead = true;
    }
    const std::string_view path = url ? url : "";
    const std::string_view verb = method ? method : "";
    if (!state->answered && verb == "POST" && path == kRunPath) state->upload = true;
    if (*uploadSize != 0) {
      // A body nobody asked for is dropped; an upload's is kept to its bound.
      if (state->upload && !state->answered) {
        if (state->body.size() + *uploadSize <= kMaxUploadBytes) {
          state->body.append(upload, *uploadSize);
        } else {
          state->tooLarge = true;
        }
      }
      *uploadSize = 0;
      return MHD_YES;
    }
    Reply reply;
    bool closeAfter = false;
    QueryParams params;
    const std::string peer = PeerAddress(connection);
    if (state->answered) {
      // Resumed after its replay, or called again after the reply.
      const std::lock_guard lock(state->mutex);
      if (!state->replayed) return MHD_YES;
      reply = std::move(*state->replayed);
      state->replayed.reset();
      MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddParam, &params);
    } else {
      state->answered = true;
      if (lateHead) {
        reply = {408, "Refused: request head too slow"};
        closeAfter = true;
      } else if (state->targetBytes > kMaxTargetBytes) {
        reply = {414, "Refused: request too long"};
      } else if (state->upload) {
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddParam, &params);
        if (state->tooLarge) {
          reply = {413, "Refused: run or track file too large"};
          closeAfter = true;
        } else {
          // The replay may end before this thread gets on: it finds the
          // reply, or the connection suspended and wakes it.
          const std::lock_guard lock(state->mutex);
          std::optional<Reply> now = front.handlers_.SubmitRun(
              params, std::move(state->body), peer, [&front, state, connection](Reply done) {
                const std::lock_guard doneLock(state->mutex);
                state->replayed = std::move(done);
                if (state->suspended) {
                  state->suspended = false;
                  MHD_resume_connection(connection);
                  front.suspended_.fetch_sub(1);
                }
              });
          if (now) {
            reply = std::move(*now);
          } else if (state->replayed) {
            reply = std::move(*state->replayed);
            state->replayed.reset();
          } else {
            state->suspended = true;
            front.suspended_.fetch_add(1);
            MHD_suspend_connection(connection);
            return MHD_YES;
          }
        }
      } else if (verb != "GET" && verb != "HEAD") {
        reply = {405, "Refused: only GET, and POST of a run"};
      } else if (path == kSubmitPath) {
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddParam, &params);
        // A HEAD must not store a time.
        reply = verb == "HEAD" ? Reply{405, "Refused: submit with GET"} : front.handlers_.Submit(params, peer);
      } else if (path == kListPath) {
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddParam, &params);
        reply = front.handlers_.List(params);
      } else if (path == kRunPath) {
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddParam, &params);
        reply = front.handlers_.RunFile(params);
      } else if (path == kIndexPagePath) {
        reply = front.pages_.Index();
      } else if (path == kBoardPagePath) {
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, AddParam, &params);
        reply = front.pages_.Board(params);
      } else {
        reply = {404, "Refused: no such page"};
      }
    }

    ResponsePtr response(
        MHD_create_response_from_buffer(reply.body.size(), reply.body.data(), MHD_RESPMEM_MUST_COPY));
    if (!response) return MHD_NO;
    MHD_add_response_header(response.get(), "Content-Type", std::string(reply.contentType).c_str());
    const std::string cacheControl =
        reply.cacheSeconds > 0 ? "public, max-age=" + std::to_string(reply.cacheSeconds) : "no-store";
    MHD_add_response_header(response.get(), "Cache-Control", cacheControl.c_str());
    // Pages carry their own style and nothing else: should a name ever get
    // past the escaping, a browser would still run no script from it.
    MHD_add_response_header(response.get(), "Content-Security-Policy",
                            "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'");
    MHD_add_response_header(response.get(), "X-Content-Type-Options", "nosniff");
    if (reply.status == 405) MHD_add_response_header(response.get(), "Allow", path == kRunPath ? "GET, POST" : "GET");
    if (path == kRunPath && verb == "GET" && reply.status == 200) {
      MHD_add_response_header(response.get(), "Content-Disposition", "attachment; filename=\"run.qrun\"");
    }
    if (closeAfter) MHD_add_response_header(response.get(), "Connection", "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response.get());

    // Lists and pages are long and known; refusals and submits say what happened.
    const bool list = reply.status == 200 && path != kSubmitPath && !state->upload;
    if (!list || front.listsSeen_.fetch_add(1) % static_cast<unsigned>(front.limits_.logEveryList) == 0) {
      const bool showBody = !list;
      front.log_.Write({peer, verb, path, params, reply.status,
                        showBody ? std::string_view(reply.body) : std::string_view()});
    }
    return queued;
  }
};

HttpFront::OwnedFd::~OwnedFd() { Reset(); }

void HttpFront::OwnedFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int HttpFront::OwnedFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

HttpFront::HttpFront(const LeaderboardHandlers& handlers, const BoardPages& pages, RequestLog& log,
                     FrontLimits limits)
    : handlers_(handlers), pages_(pages), log_(log), limits_(limits), deadline_(std::chrono::seconds(limits.headSeconds)) {}

HttpFront::~HttpFront() = default;

int HttpFront::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    bindError_ = gai_strerror(rc);
    return -1;
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
  listenFd_.Reset(::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol));
  if (listenFd_.Get() < 0) {
    bindError_ = std::strerror(errno);
    return -1;
  }
  // SO_REUSEADDR only, never SO_REUSEPORT: a restart may take over a port in
  // TIME_WAIT, but a second service on a port that one is listening on must
  // fail here rather than share its clients between two databases.
  const int on = 1;
  ::setsockopt(listenFd_.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(listenFd_.Get(), found->ai_addr, found->ai_addrlen) != 0 || ::listen(listenFd_.Get(), SOMAXCONN) != 0) {
    bindError_ = std::strerror(errno);
    listenFd_.Reset();
    return -1;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(listenFd_.Get(), reinterpret_cast<sockaddr*>(&bound), &length);
  if (bound.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
}

bool HttpFront::Run() {
  if (listenFd_.Get() < 0) return false;
  DaemonPtr daemon(MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Callbacks::Request, this,  //
      MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(listenFd_.Get()),             //
      MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(limits_.threads),            //
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits_.maxConnections),     //
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(limits_.maxPerAddress),
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemoryBytes,
      // Silence: the head deadline's sweep does the same sooner.
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.headSeconds) + 1,
      MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::UriSeen, this,                     //
      MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::Completed, this,                   //
      MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::ConnectionEvent, this,            //
      MHD_OPTION_END));
  if (!daemon) return false;
  listenFd_.Release();  // the server closes it when it stops

  std::unique_lock lock(mutex_);
  while (!stopping_) {
    stopped_.wait_for(lock, std::chrono::milliseconds(250));
    deadline_.Sweep();
  }
  lock.unlock();
  // A connection still waiting for its replay must be woken before the
  // server may stop; the replays end within their time limit.
  while (suspended_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  daemon.reset();
  return true;
}

void HttpFront::Stop() {
  const std::lock_guard lock(mutex_);
  stopping_ = true;
  stopped_.notify_all();
}

}  // namespace leaderboard
