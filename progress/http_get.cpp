#include "progress/http_get.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

namespace {

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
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

HttpReply HttpGet(const std::string& url, long timeoutSeconds) {
  HttpReply reply;
  const EasyHandle curl(curl_easy_init());
  if (!curl) {
    reply.error = "libcurl could not start a request";
    return reply;
  }
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
  // Time-outs by alarm signal would reach the game's thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    reply.body.clear();
    reply.error = curl_easy_strerror(result);
    return reply;
  }
  reply.ok = true;
  return reply;
}

THttpRequest::THttpRequest(std::string url, long timeoutSeconds) {
  auto request = [url = std::move(url), timeoutSeconds] { return HttpGet(url, timeoutSeconds); };
  try {
    reply_ = std::async(std::launch::async, request);
  } catch (const std::system_error&) {
    // No thread to be had: the request runs, blocking, when the reply is asked for.
    reply_ = std::async(std::launch::deferred, request);
  }
}

bool THttpRequest::Ready() const {
  // A deferred request reports "deferred": it is ready to be run by Take.
  return reply_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

HttpReply THttpRequest::Take() { return reply_.get(); }
