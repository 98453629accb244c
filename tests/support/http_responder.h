#pragma once
// A small HTTP service on 127.0.0.1 for tests of the game's HTTP client. It
// runs on a thread of its own and answers each GET or POST with the reply set for
// its path (404 and an empty body for other paths), after an optional delay,
// and keeps every request target (path and query, as sent) it received.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HttpResponder {
public:
  HttpResponder();
  ~HttpResponder();
  HttpResponder(const HttpResponder&) = delete;
  HttpResponder& operator=(const HttpResponder&) = delete;

  bool Ok() const { return listener_ >= 0; }
  std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
  void SetReply(const std::string& path, std::string body);
  void SetDelay(int ms);
  std::vector<std::string> Targets() const;
  // The body of the last request that had one (a POST's upload).
  std::string LastBody() const {
    const std::lock_guard lock(mutex_);
    return lastBody_;
  }

private:
  void Serve();
  void Answer(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::string> replies_;
  int delayMs_ = 0;
  std::vector<std::string> targets_;
  std::string lastBody_;
  std::thread thread_;
};

// The value of key in a request target's query, with %XX escapes decoded;
// "" when the key is absent.
std::string QueryValue(const std::string& target, const std::string& key);

}  // namespace testsupport
