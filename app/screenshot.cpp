/*
 * Saves a screenshot when F5 is pressed. TakeScreenshotOnF5 grabs the drawn frame, SaveScreenshot
 * encodes it as PNG and writes it under the next number NextNumber finds in the save folder, and
 * any failure puts a message on screen.
 */
#include "app/screenshot.h"

#include <string>

#include "fx/screen_message.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/log.h"

namespace {

constexpr int kF5 = 116;
constexpr std::string_view kPrefix = "screenshot_";
constexpr std::string_view kSuffix = ".png";

// One above the highest number of the shots in the save folder (1 when none).
long NextNumber() {
  long highest = 0;
  for (const std::string& name : plat::ListDir(g_SaveDir)) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Only names carrying 1 to 9 digits are counted, so std::stol never overflows; with
    // screenshot_7.png and screenshot_12.png present, the next number is 13.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    highest = std::max(highest, std::stol(digits));
  }
  return highest + 1;
}

}  // namespace

std::string SaveScreenshot(const plat::Pixmap& shot) {
  const auto png = plat::EncodePixmapPNG(shot, 5);
  if (png) {
    // A name taken meanwhile (another copy of the game) just moves us on.
    for (long number = NextNumber(), tries = 0; tries < 10; ++number, ++tries) {
      const std::string path = g_SaveDir + std::string(kPrefix) + std::to_string(number) + std::string(kSuffix);
      // CreateNewFile succeeds only on a new file; when it fails and the file exists, the name was
      // taken and the next number is tried, up to 10 tries.
      if (plat::CreateNewFile(path, *png)) return path;
      // A failure without an existing file is not a name clash, so retrying would not help.
      if (!plat::FileExists(path)) break;
    }
  }
  LogProblem("Could not save a screenshot in " + g_SaveDir);
  return "";
}

void TakeScreenshotOnF5() {
  if (plat::KeyHit(kF5) == 0) return;
  const plat::PixmapPtr shot = plat::GrabScreen(0, 0, g_ScreenW, g_ScreenH);
  // A failed grab or a failed save both lead to the on-screen failure message.
  if (shot && !SaveScreenshot(*shot).empty()) return;
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH / 2, TLocale::getText("CMESSAGE_SCREENSHOTFAILED"), 3000, 1);
}
