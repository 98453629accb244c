/*
 * Lists the entries of a folder, read from the disk or, for a carried path, worked out from the
 * carried names, and sorts them in natural order so that digit runs compare by value.
 */
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <set>

#include "platform/carried.h"
#include "platform/files.h"
#include "platform/natural_order.h"

namespace plat {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

// Entries directly beneath a carried folder ("incbin::Inc/Tracks").
std::vector<std::string> ListCarried(std::string_view path) {
  std::string prefix = NormalizePath(path.substr(kCarriedPrefix.size()));
  // The slash keeps "Inc/Tracks" from matching names under "Inc/TracksOld".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::set<std::string> names;
  for (const std::string& name : CarriedNames()) {
    // Skips the folder's own entry.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::string rest = name.substr(prefix.size());
    // From "Inc/Tracks/A/b.png" only "A" is kept; the set lists each first-level name once.
    names.insert(rest.substr(0, rest.find('/')));
  }
  return {names.begin(), names.end()};
}

}  // namespace

std::vector<std::string> ListDir(std::string_view path) {
  std::vector<std::string> names;
  if (IsCarriedPath(path)) {
    names = ListCarried(path);
  } else {
    const std::string p = NormalizePath(path);
    // An empty path lists the current directory.
    std::unique_ptr<DIR, DirCloser> dir(opendir(p.empty() ? "." : p.c_str()));
    // A folder that cannot be opened gives an empty list.
    if (!dir) return names;
    while (const dirent* e = readdir(dir.get())) {
      const std::string_view name = e->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

}  // namespace plat
