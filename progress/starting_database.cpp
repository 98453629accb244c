#include "progress/starting_database.h"

#include "platform/files.h"

bool InstallStartingDatabase(std::string_view path) {
  if (plat::FileExists(path)) return true;
  return plat::CopyFile(kStartingDatabase, path) && plat::FileExists(path);
}
