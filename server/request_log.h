#pragma once
// One line per request on an output stream, safe to write from several
// threads. The submit digest is shown as "*": it is as good as the word for
// replaying that one submission. Values are escaped so that a line stays one
// line whatever a client sends.
#include <mutex>
#include <ostream>
#include <string_view>

#include "server/leaderboard_handlers.h"

namespace leaderboard {

struct RequestRecord {
  std::string_view peer;
  std::string_view method;
  std::string_view path;
  const QueryParams& params;
  int status;
  // The reply body when it is short and not a list (refusal reasons).
  std::string_view note;
};

// Bytes outside printable ASCII, "%" and (unless kept) spaces as %XX; at
// most 64 bytes of the value are shown, then "...".
std::string EscapeForLog(std::string_view value, bool keepSpaces = false);

class RequestLog {
public:
  explicit RequestLog(std::ostream& out) : out_(out) {}
  void Write(const RequestRecord& record);
  void Line(std::string_view text);

private:
  std::mutex mutex_;
  std::ostream& out_;
};

}  // namespace leaderboard
