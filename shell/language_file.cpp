/*
 * Loads the carried texts, then the data file over them, logging an existing file that cannot be
 * read or parsed before loading it anyway.
 */
#include "shell/language_file.h"

#include "platform/files.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/xml_doc.h"

void LoadLanguageFile(const std::string& path) {
  TLocale::LoadFromBLF(kCarriedLanguageFile);
  const auto bytes = plat::ReadBinaryFile(path);
  if (plat::FileExists(path) && (!bytes || !ParseXml(*bytes))) {
    LogProblem("The language file " + path + " is damaged; the texts carried in the program are used");
  }
  TLocale::LoadFromBLF(path);
}
