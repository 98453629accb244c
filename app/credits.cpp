/*
 * Loads the credits text carried inside the program into l_Credits, which the start screen's
 * ticker shows one line at a time.
 */
#include "app/credits.h"

#include "platform/files.h"
#include "shell/log.h"
#include "shell/stop.h"

std::vector<std::string> l_Credits;
int g_CreditIndex = 0;
int g_CreditTime = 0;

void LoadCredits() {
  LogWrite("LoadCredits");
  auto lines = plat::ReadTextLines("incbin::Inc/Credits.txt");
  if (!lines) StopWithError("Could not open file: Credits.txt");
  l_Credits = std::move(*lines);
  LogWrite("CreditsLoaded");
}
