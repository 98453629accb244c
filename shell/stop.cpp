/*
 * Logs the text as an error, shows it to the user, then exits with status 1.
 */
#include "shell/stop.h"

#include <cstdlib>

#include "platform/files.h"
#include "shell/log.h"

void StopWithError(std::string_view text) {
  LogWrite(text, kLogError);
  plat::Notify(text, true);
  std::exit(1);
}
