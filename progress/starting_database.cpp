/*
 * Copies the carried starting database to a path only when nothing is there yet.
 */
#include "progress/starting_database.h"

#include "platform/files.h"

bool InstallStartingDatabase(std::string_view path) {
  if (plat::FileExists(path)) return true;
  const auto bytes = plat::CarriedBytes(kStartingDatabase);
  return bytes && (plat::CreateNewFile(path, *bytes) || plat::FileExists(path));
}
