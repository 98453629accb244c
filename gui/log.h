#pragma once
// The toolkit's own log line, sent through the hook set with SetLogHook.
#include <string_view>

namespace gui {

void Log(std::string_view text);

}  // namespace gui
