/*
 * Asks for a lap-record holder's name until it is long enough or the asking is cancelled, cutting
 * it to a maximum length counted in UTF-8 code points. Also replaces a track's stored lap record
 * inside one database transaction.
 */
#include "track/lap_record.h"

#include <cstdint>

#include "progress/sqliter.h"
#include "shell/log.h"

namespace {

// A UTF-8 continuation byte has its top two bits set to 10; every other byte starts a code point.
bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

int CodePoints(const std::string& text) {
  int n = 0;
  // Counts only the leading bytes, so "né" is 2 code points in 3 bytes.
  for (const char c : text) n += StartsCodePoint(c) ? 1 : 0;
  return n;
}

std::string FirstCodePoints(const std::string& text, int count) {
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Cuts just before the lead byte of code point number `count`, counting from 0. For example,
    // count 2 on "abc" cuts at i = 2 and gives "ab"; text with no more than `count` code points
    // comes back whole.
    if (StartsCodePoint(text[i]) && seen++ == count) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::string AskLapHolderName(const std::function<std::optional<std::string>()>& ask,
                             const std::function<void(const std::string&)>& notice, const std::string& fallback) {
  while (true) {
    const std::optional<std::string> typed = ask();
    // An empty optional means the asking was cancelled, so the fallback name is used.
    if (!typed) return fallback;
    if (CodePoints(*typed) >= kHolderNameMin) return FirstCodePoints(*typed, kHolderNameMax);
    notice("CMESSAGE_NAMETOOSHORT");
  }
}

bool StoreLapRecord(std::string_view trackname, int laprecord, std::string_view lapholder) {
  const std::string track(trackname);
  // The delete and the insert share one transaction, so a failed insert is rolled back together
  // with the delete.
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
