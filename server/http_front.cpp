#include "server/http_front.h"

#include <httplib.h>

#include "server/leaderboard_handlers.h"
#include "server/request_log.h"

namespace leaderboard {

namespace {

std::string Quoted(const char* path) {
  // Routes are regular expressions: the dot must match only a dot.
  std::string pattern;
  for (const char* c = path; *c; ++c) {
    if (*c == '.') pattern += '\\';
    pattern += *c;
  }
  return pattern;
}

void Answer(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(reply.body, "text/plain; charset=utf-8");
}

}  // namespace

HttpFront::HttpFront(const LeaderboardHandlers& handlers, RequestLog& log)
    : server_(std::make_unique<httplib::Server>()) {
  httplib::Server& server = *server_;
  // A reply goes out as headers then body: without this, Nagle's algorithm
  // holds the body back for the client's delayed acknowledgement (40 ms).
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(100);
  server.set_payload_max_length(kMaxTargetBytes);
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.target.size() <= kMaxTargetBytes) return httplib::Server::HandlerResponse::Unhandled;
    Answer(res, {414, "Refused: request too long"});
    return httplib::Server::HandlerResponse::Handled;
  });
  // Whatever went wrong stays in this process: the library's default would
  // send the exception's text along in a header.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Answer(res, {500, "Refused: server error"});
  });
  server.Get(Quoted(kSubmitPath), [&handlers](const httplib::Request& req, httplib::Response& res) {
    // The library answers HEAD through the GET route; a HEAD must not
    // store a time.
    if (req.method == "HEAD") {
      res.set_header("Allow", "GET");
      Answer(res, {405, "Refused: submit with GET"});
      return;
    }
    Answer(res, handlers.Submit(req.params));
  });
  server.Get(Quoted(kListPath), [&handlers](const httplib::Request& req, httplib::Response& res) {
    Answer(res, handlers.List(req.params));
  });
  server.set_logger([&log](const httplib::Request& req, const httplib::Response& res) {
    // Lists are long and known; refusals and submits say what happened.
    const bool showBody = res.status != 200 || req.path == kSubmitPath;
    log.Write({req.remote_addr, req.method, req.path, req.params, res.status,
               showBody ? std::string_view(res.body) : std::string_view()});
  });
}

HttpFront::~HttpFront() = default;

int HttpFront::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool HttpFront::Run() { return server_->listen_after_bind(); }

void HttpFront::Stop() { server_->stop(); }

}  // namespace leaderboard
