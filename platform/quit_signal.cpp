#include "platform/quit_signal.h"

#include <SDL.h>
#include <signal.h>

namespace plat {
namespace {

volatile sig_atomic_t g_quitSignal = 0;

// Async-signal-safe: one store. A second signal while the first is being
// handled keeps the first one's number.
extern "C" void NoteQuitSignal(int signal) {
  if (g_quitSignal == 0) g_quitSignal = signal;
}

}  // namespace

void InstallQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal must not make a read or write in
  // progress fail half done; the loops see the flag at their next frame.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int QuitSignal() { return g_quitSignal; }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
  }
}

void ResetQuitSignal() { g_quitSignal = 0; }

}  // namespace plat
