#include "view/glow_line.h"

#include <cmath>

#include "common/draw.h"
#include "platform/graphics.h"
#include "shell/startup_media.h"

namespace {

// Restores the glow picture's handle and the pen's rotation, which the band
// and the caps move.
class GlowPen {
public:
  explicit GlowPen(plat::Image& img)
      : img_(img), hx_(plat::ImageHandleX(img)), hy_(plat::ImageHandleY(img)), rot_(plat::GetRotation()) {}
  ~GlowPen() {
    plat::SetImageHandle(img_, hx_, hy_);
    plat::SetRotation(rot_);
  }
  GlowPen(const GlowPen&) = delete;
  GlowPen& operator=(const GlowPen&) = delete;

private:
  plat::Image& img_;
  float hx_, hy_, rot_;
};

}  // namespace

void DrawGlowLine(float x1, float y1, float x2, float y2, float width, std::string_view c1, std::string_view c2,
                  bool capStart, bool capEnd) {
  if (!img_Glow) return;
  plat::Image& img = *img_Glow;
  GlowPen pen(img);
  const float w = static_cast<float>(plat::ImageWidth(img));
  const float h = static_cast<float>(plat::ImageHeight(img));
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);

  if (length > 0) {
    // The band is the glow's middle column stretched along the segment, so
    // its cross-section has the glow's soft profile.
    SetColourString(c1);
    plat::SetImageHandle(img, 0, h / 2);
    plat::SetRotation(static_cast<float>(std::atan2(dy, dx) * 180.0 / 3.14159265358979323846));
    plat::DrawSubImageRect(img, x1, y1, length, width, std::floor(w / 2), 0, 1, h);
  }
  plat::SetRotation(0);
  plat::SetImageHandle(img, w / 2, h / 2);
  if (capStart) {
    SetColourString(c1);
    plat::DrawImageRect(img, x1, y1, width, width);
  }
  if (capEnd) {
    SetColourString(c2);
    plat::DrawImageRect(img, x2, y2, width, width);
  }
}
