/*
 * Adds a "GUI: " prefix to each log line and passes it to the hook, or to standard error while no
 * hook is set.
 */
#include "gui/log.h"

#include <cstdio>
#include <functional>
#include <string>

#include "gui/gui.h"

namespace gui {
namespace {
std::function<void(const std::string&)>& Hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

// Setting an empty function sends lines to standard error again.
void SetLogHook(std::function<void(const std::string&)> hook) { Hook() = std::move(hook); }

void Log(std::string_view text) {
  std::string line = "GUI: " + std::string(text);
  if (Hook()) {
    Hook()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace gui
