/*
 * Shows the start-up splash pictures and the loading bar. ShowSplash fades a picture in from
 * black, then holds it until a key, a quit signal or the given duration, and exits the program on
 * a close request. LoadingProgress redraws the splash picture with a flare bar whose width follows
 * the percentage.
 */
#include "app/splash.h"

#include <cstdlib>

#include "common/draw.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"
#include "shell/startup_media.h"

namespace {

constexpr int kEnter = 13, kEscape = 27, kSpace = 32;

void DrawSplashPicture(const plat::ImagePtr& image) {
  if (image) plat::DrawImage(*image, static_cast<float>(g_OffsetX), static_cast<float>(g_OffsetY));
}

}  // namespace

int ShowSplash(const plat::ImagePtr& image, int duration, int /*mode*/) {
  plat::FlushMouse();
  plat::FlushKeys();
  SetDrawState(0, 0, 0, 1, plat::kAlphaBlend);
  int level = 0;
  int timer = plat::Millisecs();
  while (true) {
    if (level < 255) {
      // Brightness rises by 5 per frame, so the fade reaches 255 after 51 frames, and the timer
      // restarts on each of them.
      level += 5;
      plat::SetColor(level, level, level);
      timer = plat::Millisecs();  // the duration counts from the end of the fade-in
    }
    plat::Cls();
    DrawSplashPicture(image);
    plat::Flip(false);
    plat::PollSystem();
    // A close request closes the window and ends the program at once.
    if (plat::AppTerminate()) {
      plat::CloseGraphics();
      std::exit(0);
    }
    if (plat::QuitRequested()) break;  // the caller ends the program
    if (plat::KeyDown(kEnter) || plat::KeyDown(kSpace) || plat::KeyDown(kEscape)) break;
    if (plat::Millisecs() - timer > duration) break;
  }
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  // The result is 1 however the splash ended.
  return 1;
}

void LoadingProgress(int percent) {
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  DrawSplashPicture(img_Splash);
  plat::SetBlend(plat::kLightBlend);
  if (img_Flare) {
    plat::DrawImageRect(*img_Flare, 0, static_cast<float>(g_ScreenH - 40),
                        static_cast<float>(g_ScreenW / 100 * percent), 40);
  }
  plat::Flip(false);
  plat::PollSystem();
}
