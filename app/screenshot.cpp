#include "app/screenshot.h"

#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "shell/globals.h"

namespace {
constexpr int kF5 = 116;
}  // namespace

void TakeScreenshotOnF5() {
  if (plat::KeyHit(kF5) == 0) return;
  const plat::PixmapPtr shot = plat::GrabScreen(0, 0, g_ScreenW, g_ScreenH);
  if (!shot) return;
  const std::string path = g_SaveDir + "screenshot_" + std::to_string(plat::FxRandom().Rand(1, 999)) + ".png";
  plat::SavePixmapPNG(*shot, path, 5);
}
