#pragma once
// Ending the program from outside: SIGTERM, SIGINT and SIGHUP. The handler
// only notes the signal; every frame loop asks QuitSignal() and returns, so
// the loops unwind to the top, which closes the database and ends with
// status 0. A signal is not the window system's close request.
#include <string>

namespace plat {

// Installs the handlers (and keeps SDL from installing its own, which would
// turn SIGINT and SIGTERM into a close request that the menus ignore).
// Call before anything starts SDL.
void InstallQuitSignals();
// The number of the first quit signal received, or 0.
int QuitSignal();
// True once a quit signal arrived: loops end at their next frame.
inline bool QuitRequested() { return QuitSignal() != 0; }
// "SIGTERM", "SIGINT", "SIGHUP" or "signal N".
std::string SignalName(int signal);
// For tests: forget the signal received.
void ResetQuitSignal();

}  // namespace plat
