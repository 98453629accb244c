#include "view/background_net.h"

#include <cmath>
#include <vector>

#include "common/colour.h"
#include "common/draw.h"
#include "platform/graphics.h"

namespace {

// The net is a backdrop: plain lines at half strength, glow bands fainter
// still, so the road and the ships stand out in front of it.
constexpr float kPlainAlpha = 0.5f;
constexpr float kGlowAlpha = 0.22f;

// A glow band is drawn as a ridge of two shaded quads: the net's colour at
// kRidgePeak of full strength on the line, fading to nothing kRidgeHalfWidth
// pixels either side. It matches, within 5 of 255 in every channel, the
// band the glow picture made when stretched 13 pixels wide, and costs a
// software GL about half as much: no texture to read per pixel, fewer
// pixels, and one draw for the whole net.
constexpr float kRidgePeak = 0.9715f;
constexpr float kRidgeHalfWidth = 4.75f;

void DrawPlainLines(int startX, int startY, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  for (int x = startX; x <= w; x += kNetSpacing) {
    plat::DrawLine(static_cast<float>(x), 0, static_cast<float>(x), fh);
  }
  for (int y = startY; y <= h; y += kNetSpacing) {
    plat::DrawLine(0, static_cast<float>(y), fw, static_cast<float>(y));
  }
}

void DrawGlowBands(std::string_view colour, int startX, int startY, int w, int h) {
  int r = 0, g = 0, b = 0;
  ColourToRGB(colour, r, g, b);
  const auto peak = [](int channel) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(channel) * kRidgePeak));
  };
  const plat::ShadedCorner::Colour top{peak(r), peak(g), peak(b)};
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), hw = kRidgeHalfWidth;
  std::vector<plat::ShadedCorner> corners;
  // A band just past the right or bottom edge still shows its near side.
  for (int x = startX; x < w + kNetSpacing; x += kNetSpacing) {
    const float at = static_cast<float>(x);
    corners.insert(corners.end(), {{at - hw, 0, {}}, {at, 0, top}, {at, fh, top}, {at - hw, fh, {}}});
    corners.insert(corners.end(), {{at, 0, top}, {at + hw, 0, {}}, {at + hw, fh, {}}, {at, fh, top}});
  }
  for (int y = startY; y < h + kNetSpacing; y += kNetSpacing) {
    const float at = static_cast<float>(y);
    corners.insert(corners.end(), {{0, at - hw, {}}, {fw, at - hw, {}}, {fw, at, top}, {0, at, top}});
    corners.insert(corners.end(), {{0, at, top}, {fw, at, top}, {fw, at + hw, {}}, {0, at + hw, {}}});
  }
  plat::DrawShadedQuads(corners);
}

}  // namespace

int NetLineStart(float camera) {
  const int start = static_cast<int>(std::fmod(camera, static_cast<float>(kNetSpacing)));
  return start > 0 ? start - kNetSpacing : start;
}

void DrawBackgroundNet(std::string_view colour, int detail, float cx, float cy) {
  const int w = plat::GraphicsWidth(), h = plat::GraphicsHeight();
  const int startX = NetLineStart(cx), startY = NetLineStart(cy);
  SetColourString(colour);
  plat::SetAlpha(detail == 0 ? kPlainAlpha : kGlowAlpha);
  detail == 0 ? DrawPlainLines(startX, startY, w, h) : DrawGlowBands(colour, startX, startY, w, h);
  plat::SetAlpha(1);
}
