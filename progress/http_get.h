#pragma once
// HTTP GET and POST requests through libcurl, for the online leaderboard. libcurl is
// loaded by the first request (see curl_library.h). A reply is untrusted
// text: it is capped in size and never followed elsewhere.
#include <future>
#include <string>

struct HttpReply {
  bool ok = false;    // the transfer completed (whatever the status code)
  std::string body;   // the reply body, when ok
  std::string error;  // libcurl's text for the failure (or why it could not be loaded), when not ok
};

// Sends the request and waits for the reply: at most timeoutSeconds to
// connect and as long for the whole transfer. Only http and https addresses
// are requested; redirects are not followed; a body beyond kHttpReplyMax
// bytes fails the transfer.
inline constexpr size_t kHttpReplyMax = 256 * 1024;
HttpReply HttpGet(const std::string& url, long timeoutSeconds);
// The same through a given libcurl; one that failed to load gives its error.
struct CurlLibrary;
HttpReply HttpGet(const CurlLibrary& curl, const std::string& url, long timeoutSeconds);
// A POST of the bytes as its body, with the same limits.
HttpReply HttpPost(const std::string& url, const std::string& body, long timeoutSeconds);

// The same request run on a worker thread, so the frame loop can go on
// drawing while it waits. Destroying an unfinished request waits for it
// (at most the time-out).
class THttpRequest {
public:
  THttpRequest(std::string url, long timeoutSeconds);
  // A POST of the body.
  THttpRequest(std::string url, std::string body, long timeoutSeconds);
  bool Ready() const;
  // The reply; waits when it is not ready yet. Once only.
  HttpReply Take();

private:
  std::future<HttpReply> reply_;
};
