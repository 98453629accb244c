/*
 * Loads images, pixmaps, sounds, animation strips and fonts through one template that resolves the
 * path, writes log lines and returns null instead of failing. Each public loader passes Load its
 * kind's log words and a lambda that calls the platform loader with its extra arguments. Load asks
 * Locate first and calls the lambda only when Locate returns true. Relative paths are resolved
 * against the shared g_DataDir.
 */
#include "shell/media.h"

#include <string>

#include "platform/files.h"
#include "shell/globals.h"
#include "shell/log.h"

namespace {

// The words each kind of file uses in its log lines.
struct MediaKind {
  const char* lower;    // "image" in "Loading image: "
  const char* capital;  // "Image" in "Image loaded"
};

constexpr MediaKind kImage{"image", "Image"};
constexpr MediaKind kPixmap{"pixmap", "Pixmap"};
constexpr MediaKind kSound{"sound", "Sound"};
constexpr MediaKind kAnimImage{"anim image", "Anim Image"};
constexpr MediaKind kFont{"font", "Font"};

bool Contains(const std::string& text, const std::string& part) {
  // An empty folder never matches; otherwise find("") would report every path as inside an unset
  // save or data folder.
  return !part.empty() && text.find(part) != std::string::npos;
}

// Resolves the path and checks it exists; carried files skip the check.
// Returns false (after the warning line) when a data file is missing.
bool Locate(const MediaKind& kind, std::string& path) {
  // Any path containing "incbin" anywhere counts as carried: it is not resolved or checked, and no
  // "Loading" line is written.
  if (path.find("incbin") != std::string::npos) return true;
  // The match is anywhere in the path, not only at its start. Example: with g_DataDir "data/",
  // "Gfx/ship.png" becomes "data/Gfx/ship.png", while "data/Gfx/ship.png" is left as it is.
  if (!Contains(path, g_SaveDir) && !Contains(path, g_DataDir)) path = g_DataDir + path;
  if (!plat::FileExists(path)) {
    LogWrite(std::string("WARNING! >>>>>>>>>>>> Cannot see ") + kind.lower + ": " + path);
    // The platform loader is never called for a missing file, so no error line follows the
    // warning.
    return false;
  }
  LogWrite(std::string("Loading ") + kind.lower + ": " + path);
  return true;
}

template <typename Ptr, typename LoadFn>
Ptr Load(const MediaKind& kind, std::string_view requested, LoadFn load) {
  std::string path(requested);
  if (!Locate(kind, path)) return nullptr;
  // A null result from the loader logs the error line with the resolved path.
  Ptr object = load(path);
  if (object) {
    LogWrite(std::string(kind.capital) + " loaded");
  } else {
    LogWrite(std::string("ERROR! >>>>>>>>>>>>>> ") + kind.capital + " could not be loaded: " + path);
  }
  return object;
}

}  // namespace

plat::ImagePtr LoadMediaImage(std::string_view path) {
  return Load<plat::ImagePtr>(kImage, path, [](const std::string& p) { return plat::LoadImage(p); });
}

plat::PixmapPtr LoadMediaPixmap(std::string_view path) {
  return Load<plat::PixmapPtr>(kPixmap, path, [](const std::string& p) { return plat::LoadPixmap(p); });
}

plat::SoundPtr LoadMediaSound(std::string_view path, int looping) {
  // Any nonzero looping asks the platform for a looping sound.
  return Load<plat::SoundPtr>(kSound, path,
                              [looping](const std::string& p) { return plat::LoadSound(p, looping != 0); });
}

plat::ImagePtr LoadMediaAnimImage(std::string_view path, int cellWidth, int cellHeight, int firstCell,
                                  int cellCount) {
  return Load<plat::ImagePtr>(kAnimImage, path, [=](const std::string& p) {
    return plat::LoadAnimImage(p, cellWidth, cellHeight, firstCell, cellCount);
  });
}

plat::FontPtr LoadMediaFont(std::string_view path, int size, int style) {
  // Only style 4 requests smoothing; any other value loads the font unsmoothed.
  return Load<plat::FontPtr>(kFont, path,
                             [=](const std::string& p) { return plat::LoadFont(p, size, style == 4); });
}
