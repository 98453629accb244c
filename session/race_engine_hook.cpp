/*
 * Keeps one installed race engine loop in a function-local static and runs it on request.
 */
#include "session/race_engine_hook.h"

#include <utility>

namespace {

std::function<void()>& Engine() {
  static std::function<void()> engine;
  return engine;
}

}  // namespace

void SetRaceEngine(std::function<void()> engine) { Engine() = std::move(engine); }

void RunRaceEngine() {
  if (Engine()) Engine()();
}
