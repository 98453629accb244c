/*
 * Serves HTTP/1.1 on a loopback port chosen by the kernel, answering one connection at a time on
 * its own thread. Replies are looked up by path without the query string; unknown paths get 404.
 * Every request target, and the last non-empty body, is recorded under the mutex that SetReply,
 * SetDelay and Targets also take. QueryValue picks a percent-decoded parameter out of a recorded
 * target.
 */
#include "tests/support/http_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>

namespace testsupport {

HttpResponder::HttpResponder() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // On any setup failure listener_ ends as -1 and no thread is started.
  if (listener_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname then reads back.
  address.sin_port = 0;
  socklen_t size = sizeof(address);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  // The thread starts only after port_ is set.
  thread_ = std::thread([this] { Serve(); });
}

HttpResponder::~HttpResponder() {
  // Serve checks stop_ after each 20 ms poll, so the join waits for at most that plus any answer
  // in progress.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string HttpResponder::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void HttpResponder::SetReply(const std::string& path, std::string body) {
  const std::lock_guard lock(mutex_);
  replies_[path] = std::move(body);
}

void HttpResponder::SetDelay(int ms) {
  const std::lock_guard lock(mutex_);
  delayMs_ = ms;
}

std::vector<std::string> HttpResponder::Targets() const {
  const std::lock_guard lock(mutex_);
  return targets_;
}

void HttpResponder::Serve() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The short timeout bounds how long a stop request waits.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void HttpResponder::Answer(int connection) {
  std::string request;
  char buffer[4096];
  // Reads until the blank line that ends the headers, giving up after 64 KiB or when a read waits
  // more than 2 s.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 2000) <= 0) return;
    const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  // A POST's body, as long as its Content-Length says (lower case as curl sends it, or not).
  const size_t headEnd = request.find("\r\n\r\n") + 4;
  size_t length = 0;
  for (const char* header : {"Content-Length: ", "content-length: "}) {
    if (const size_t at = request.find(header); at != std::string::npos && at < headEnd) {
      // Either spelling found within the headers sets the length; the later match wins.
      length = std::stoul(request.substr(at + std::strlen(header)));
    }
  }
  // A declared body over 1 MiB is not read.
  while (request.size() < headEnd + length && length <= 1 << 20) {
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 2000) <= 0) return;
    const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  // "GET <target> HTTP/1.1"
  const size_t start = request.find(' ') + 1;
  const std::string target = request.substr(start, request.find(' ', start) - start);
  const std::string path = target.substr(0, target.find('?'));

  std::string status = "404 Not Found";
  std::string body;
  int delay = 0;
  {
    const std::lock_guard lock(mutex_);
    targets_.push_back(target);
    // A request without a body leaves the previous lastBody_ in place.
    if (length > 0) lastBody_ = request.substr(headEnd, length);
    delay = delayMs_;
    if (const auto found = replies_.find(path); found != replies_.end()) {
      status = "200 OK";
      body = found->second;
    }
  }
  // The delay is copied under the lock but slept outside it, so setters and Targets are not
  // blocked meanwhile.
  if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  for (size_t sent = 0; sent < reply.size();) {
    // MSG_NOSIGNAL turns a closed client into a failed send instead of a SIGPIPE.
    const ssize_t n = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

// The first parameter whose name matches exactly is decoded, e.g. "/p?q=a%20b&x=1" with key "q"
// gives "a b". A missing query or key gives "". A '+' is kept as it is.
std::string QueryValue(const std::string& target, const std::string& key) {
  const size_t query = target.find('?');
  if (query == std::string::npos) return "";
  size_t at = query + 1;
  while (at < target.size()) {
    const size_t end = std::min(target.find('&', at), target.size());
    const std::string pair = target.substr(at, end - at);
    if (pair.rfind(key + "=", 0) == 0) {
      std::string value;
      for (size_t i = key.size() + 1; i < pair.size(); ++i) {
        // A '%' needs two more characters after it; otherwise it is copied literally.
        if (pair[i] == '%' && i + 2 < pair.size()) {
          value += static_cast<char>(std::strtol(pair.substr(i + 1, 2).c_str(), nullptr, 16));
          i += 2;
        } else {
          value += pair[i];
        }
      }
      return value;
    }
    at = end + 1;
  }
  return "";
}

}  // namespace testsupport
