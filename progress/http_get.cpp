#include "progress/http_get.h"

#include "progress/curl_library.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

namespace {

struct EasyCleanup {
  decltype(&curl_easy_cleanup) cleanup;
  void operator()(CURL* curl) const { cleanup(curl); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t bytes = size * count;
  // A short count tells libcurl to fail the transfer.
  if (body->size() + bytes > kHttpReplyMax) return 0;
  body->append(data, bytes);
  return bytes;
}

}  // namespace

HttpReply HttpGet(const std::string& url, long timeoutSeconds) { return HttpGet(Curl(), url, timeoutSeconds); }

namespace {

// body: none for a GET.
HttpReply Transfer(const CurlLibrary& curl, const std::string& url, const std::string* body, long timeoutSeconds) {
  HttpReply reply;
  if (!curl.error.empty()) {
    reply.error = curl.error;
    return reply;
  }
  const EasyHandle easy(curl.easy_init(), EasyCleanup{curl.easy_cleanup});
  if (!easy) {
    reply.error = "libcurl could not start a request";
    return reply;
  }
  // Called through a pointer, curl_easy_setopt loses curl.h's compile-time
  // check of each value's type: longs are written as longs, pointers as
  // the pointer types libcurl reads.
  CURL* c = easy.get();
  curl.easy_setopt(c, CURLOPT_URL, url.c_str());
  curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl.easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
  // Time-outs by alarm signal would reach the game's thread.
  curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(Collect));
  curl.easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void*>(&reply.body));
  if (body) {
    curl.easy_setopt(c, CURLOPT_POST, 1L);
    // The body goes at once: no wait for a "100 Continue" a small service may never send.
    curl.easy_setopt(c, CURLOPT_EXPECT_100_TIMEOUT_MS, 0L);
    curl.easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    curl.easy_setopt(c, CURLOPT_POSTFIELDS, static_cast<const char*>(body->data()));
  }
  const CURLcode result = curl.easy_perform(c);
  if (result != CURLE_OK) {
    reply.body.clear();
    reply.error = curl.easy_strerror(result);
    return reply;
  }
  reply.ok = true;
  return reply;
}

}  // namespace

HttpReply HttpGet(const CurlLibrary& curl, const std::string& url, long timeoutSeconds) {
  return Transfer(curl, url, nullptr, timeoutSeconds);
}

HttpReply HttpPost(const std::string& url, const std::string& body, long timeoutSeconds) {
  return Transfer(Curl(), url, &body, timeoutSeconds);
}

namespace {

template <class Request>
std::future<HttpReply> Start(Request request) {
  try {
    return std::async(std::launch::async, request);
  } catch (const std::system_error&) {
    // No thread to be had: the request runs, blocking, when the reply is asked for.
    return std::async(std::launch::deferred, request);
  }
}

}  // namespace

THttpRequest::THttpRequest(std::string url, long timeoutSeconds)
    : reply_(Start([url = std::move(url), timeoutSeconds] { return HttpGet(url, timeoutSeconds); })) {}

THttpRequest::THttpRequest(std::string url, std::string body, long timeoutSeconds)
    : reply_(Start([url = std::move(url), body = std::move(body), timeoutSeconds] {
        return HttpPost(url, body, timeoutSeconds);
      })) {}

bool THttpRequest::Ready() const {
  // A deferred request reports "deferred": it is ready to be run by Take.
  return reply_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

HttpReply THttpRequest::Take() { return reply_.get(); }
