/*
 * Asks for a new lap record holder's name and writes the track's single record row to g_Database,
 * deleting the old row and inserting the new one inside one transaction.
 */
#include "session/lap_record.h"

#include <cstdint>

#include "common/utf8_text.h"
#include "progress/sqliter.h"
#include "shell/log.h"

std::string AskLapHolderName(const std::function<std::optional<std::string>()>& ask,
                             const std::function<void(const std::string&)>& notice, const std::string& fallback) {
  while (true) {
    const std::optional<std::string> typed = ask();
    // No answer (nullopt) ends the loop at once with fallback.
    if (!typed) return fallback;
    // Counts code points, not bytes: "Jo" passes with 2, and a 15-character name returns its first
    // 12.
    if (CodePointCount(*typed) >= kHolderNameMin) return FirstCodePoints(*typed, kHolderNameMax);
    notice("CMESSAGE_NAMETOOSHORT");
  }
}

bool StoreLapRecord(std::string_view trackname, int laprecord, std::string_view lapholder) {
  const std::string track(trackname);
  g_Database.Query("BEGIN;");
  const bool ok = g_Database.Query("DELETE FROM records WHERE trackname = ?", {track}) == 0 &&
                  g_Database.Query("INSERT INTO records VALUES(?, ?, ?)",
                                   {track, std::int64_t{laprecord}, std::string(lapholder)}) == 0;
  if (!ok) {
    LogWrite("Lap record not stored: " + g_Database.errmsg());
    g_Database.Query("ROLLBACK;");
    return false;
  }
  return g_Database.Query("COMMIT;") == 0;
}
