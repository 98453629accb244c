/*
 * Finds the user's documents folder. Home comes from HOME or else the password database. The
 * folder is XDG_DOCUMENTS_DIR from user-dirs.dirs, or home plus /Documents when that gives
 * nothing, with trailing slashes trimmed.
 */
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/files.h"

namespace plat {
namespace {

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  // With neither source, the current folder stands in for home.
  return ".";
}

// At least one character is kept, so "/" stays "/" while "/home/a//" becomes "/home/a".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The folder named by XDG_DOCUMENTS_DIR in user-dirs.dirs, whose lines look
// like XDG_DOCUMENTS_DIR="$HOME/Documents"; empty when not set.
std::string XdgDocumentsDir(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string file = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  const auto lines = ReadTextLines(file);
  if (!lines) return {};
  const std::string key = "XDG_DOCUMENTS_DIR=";
  for (const std::string& line : *lines) {
    if (!line.starts_with(key)) continue;
    std::string value = line.substr(key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    // With home /home/a, "$HOME/Documents" gives /home/a/Documents; substr(5) drops exactly the
    // five characters of $HOME.
    if (value.starts_with("$HOME")) return home + value.substr(5);
    if (value.starts_with("/")) return value;
    return {};  // relative paths are not allowed in this file
  }
  return {};
}

}  // namespace

std::string DocumentsDir() {
  const std::string home = HomeDir();
  std::string dir = XdgDocumentsDir(home);
  if (dir.empty()) dir = home + "/Documents";
  return WithoutTrailingSlash(dir);
}

}  // namespace plat
