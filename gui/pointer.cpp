/*
 * Loads one picture per pointer shape from the skin and draws the pointer. Any shape whose picture
 * did not load is drawn as an arrow or a caret bar instead.
 */
#include "gui/pointer.h"

#include <string>

#include "gui/log.h"
#include "gui/paint.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace gui {
namespace {
// Load stores each picture at its name's index, and Draw reads by the shape's value, so this order
// must follow PointerShape.
constexpr const char* kNames[4] = {"normal", "mouseover", "mousedown", "caret"};

void DrawArrow(int x, int y, Rgb fill, Rgb edge) {
  // A 12-row arrow made of spans, outlined so it reads on any background.
  for (int row = 0; row < 14; ++row) {
    // Rows widen by one pixel up to 10, then narrow to 1 by row 13. Each fill span has an edge
    // span one pixel wider on both sides.
    int len = row < 10 ? row + 1 : 14 - row;
    FillRect(static_cast<float>(x - 1), static_cast<float>(y + row), static_cast<float>(len + 2), 1, edge, 1);
    FillRect(static_cast<float>(x), static_cast<float>(y + row), static_cast<float>(len), 1, fill, 1);
  }
}
}  // namespace

void PointerImages::Load(std::string_view skinFolder) {
  for (int i = 0; i < 4; ++i) {
    images_[i].reset();
    const std::string candidates[] = {
        std::string(skinFolder) + "/Graphics/Pointers/" + kNames[i] + ".png",
        std::string(skinFolder) + "/graphics/cursors/" + kNames[i] + ".png",
    };
    for (const std::string& path : candidates) {
      // The first path that exists and loads wins. The reset above drops any picture from the
      // previous skin.
      if (plat::FileExists(path)) images_[i] = plat::LoadImage(path);
      if (images_[i]) break;
    }
    // Mid-handling puts the caret picture's centre on the mouse point, as the fallback bar does.
    if (images_[i] && i == static_cast<int>(PointerShape::kCaret)) plat::MidHandleImage(*images_[i]);
    if (!images_[i]) Log(std::string("pointer picture ") + kNames[i] + ".png missing, drawing a plain one");
  }
}

void PointerImages::Draw(PointerShape shape, int x, int y, Rgb fill, Rgb edge) const {
  const auto& image = images_[static_cast<int>(shape)];
  if (image) {
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    plat::DrawImage(*image, static_cast<float>(x), static_cast<float>(y));
    return;
  }
  if (shape == PointerShape::kCaret) {
    FillRect(static_cast<float>(x - 2), static_cast<float>(y - 9), 5, 18, edge, 1);
    FillRect(static_cast<float>(x - 1), static_cast<float>(y - 8), 3, 16, fill, 1);
    return;
  }
  DrawArrow(x, y, shape == PointerShape::kDown ? Shade(fill, -0.3f) : fill, edge);
}

}  // namespace gui
