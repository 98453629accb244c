// drawdemo OUT.png [font.ttf]
// Draws one frame of a test scene at 640x400 on whatever back end SDL picks
// (SDL_VIDEODRIVER=offscreen for software, an X display for OpenGL) and saves
// it as a PNG. The scene: arrows turned by 0, 45, 90, 180 and 270 degrees
// (90 must point down the screen), additive and multiplied blending, a masked
// sprite with a mid handle, scaled text, lines, ovals and single pixels.
#include <cstdio>
#include <string>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace {

plat::ImagePtr Arrow() {
  // Points along +x on a magenta (masked) ground.
  plat::Pixmap p(48, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 48; ++x) {
      const bool shaft = x < 30 && y >= 9 && y < 15;
      const bool head = x >= 30 && (y - 12 <= (47 - x) * 12 / 18) && (12 - y <= (47 - x) * 12 / 18);
      p.WritePixel(x, y, shaft || head ? 0xFFFFFFFF : 0xFFFF00FF);
    }
  }
  plat::ImagePtr image = plat::ImageFromPixmap(p);
  plat::SetImageHandle(*image, 0, 12);  // turn about the tail
  return image;
}

void Label(const std::string& text, float x, float y) {
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetBlend(plat::kAlphaBlend);
  plat::SetColor(255, 255, 160);
  plat::DrawText(text, x, y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: drawdemo OUT.png [font.ttf]\n");
    return 2;
  }
  const std::string fontPath = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const plat::ImagePtr arrow = Arrow();  // made before the window exists on purpose
  if (!plat::OpenGraphics(640, 400, false)) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  plat::SetFont(plat::LoadFont(fontPath, 14));

  plat::SetClsColor(10, 16, 40);
  plat::Cls();
  plat::SetAlpha(1);
  plat::SetColor(40, 60, 90);
  for (int x = 0; x <= 640; x += 40) plat::DrawLine(static_cast<float>(x), 0, static_cast<float>(x), 399);
  for (int y = 0; y <= 400; y += 40) plat::DrawLine(0, static_cast<float>(y), 639, static_cast<float>(y));

  const float angles[] = {0, 45, 90, 180, 270};
  for (int i = 0; i < 5; ++i) {
    const float x = 60 + i * 120.0f, y = 100;
    plat::SetBlend(plat::kAlphaBlend);
    plat::SetColor(255, 160 - i * 30, 40 + i * 50);
    plat::SetRotation(angles[i]);
    plat::SetScale(1.5f, 1.5f);
    plat::DrawImage(*arrow, x, y);
    plat::SetRotation(0);
    plat::SetColor(255, 0, 0);
    plat::DrawOval(x - 3, y - 3, 6, 6);  // the handle
    Label(std::to_string(static_cast<int>(angles[i])) + " deg", x - 20, y + 70);
  }

  // Three additive lights: where they overlap the colours add up to white.
  plat::SetBlend(plat::kLightBlend);
  const int lights[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const float centres[3][2] = {{120, 250}, {160, 250}, {140, 285}};
  for (int i = 0; i < 3; ++i) {
    plat::SetColor(lights[i][0], lights[i][1], lights[i][2]);
    plat::DrawOval(centres[i][0] - 45, centres[i][1] - 45, 90, 90);
  }
  Label("light blend", 95, 345);

  // Multiply: a half-grey bar darkens what lies under it.
  plat::SetBlend(plat::kAlphaBlend);
  plat::SetColor(250, 200, 40);
  plat::DrawRect(260, 210, 120, 100);
  plat::SetBlend(plat::kShadeBlend);
  plat::SetColor(128, 128, 128);
  plat::DrawRect(300, 190, 40, 140);
  Label("shade blend", 280, 345);

  // A tinted, half-transparent, mid-handled sprite stretched and turned.
  MidHandleImage(*arrow);
  plat::SetBlend(plat::kAlphaBlend);
  plat::SetAlpha(0.6f);
  plat::SetColor(80, 255, 120);
  plat::SetRotation(-30);
  plat::DrawImageRect(*arrow, 520, 260, 120, 40);
  plat::SetAlpha(1);
  Label("alpha 0.6, -30 deg", 450, 345);

  plat::SetColor(255, 255, 255);
  for (int i = 0; i < 20; ++i) plat::Plot(10 + i * 3.0f, 390);
  plat::SetScale(2, 2);
  plat::SetColor(120, 200, 255);
  plat::DrawText("Quorbit \xC3\xA9\xE2\x82\xAC", 10, 10);
  plat::SetScale(1, 1);

  const plat::PixmapPtr shot = plat::GrabScreen(0, 0, 640, 400);
  const bool saved = shot && plat::SavePixmapPNG(*shot, argv[1], 5);
  std::printf("renderer %s, %s\n", plat::RendererName().c_str(), saved ? "saved" : "not saved");
  plat::Flip(true);
  plat::SetFont(nullptr);
  plat::CloseGraphics();
  return saved ? 0 : 1;
}
