#pragma once
// The window and the 2D drawing layer (SDL2's renderer: "opengl" first, the
// software renderer as fallback). Draw state works like a pen: colour, alpha,
// blend mode, rotation, scale and origin apply to every following draw.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/pixmap.h"

namespace plat {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int depth = 0;
  int hertz = 0;
  bool operator==(const DisplayMode&) const = default;
};

// The modes the display reports, in its order (empty without a display).
std::vector<DisplayMode> DisplayModes();

// Opens (or reopens) the window, or full screen when fullscreen is true, with
// the given depth and refresh rate. False when no window could be made.
bool OpenGraphics(int width, int height, bool fullscreen, int depth = 0, int hertz = 60);
void CloseGraphics();
bool GraphicsOpen();
// Why the last OpenGraphics failed (SDL's words), e.g. no X server.
std::string GraphicsError();
// The exit status when the X connection is lost while the game runs.
constexpr int kExitDisplayLost = 3;
// Run when the X connection is lost (log it, close the database); the
// process then ends at once with kExitDisplayLost. A message goes to
// standard error first.
void SetDisplayLostHandler(std::function<void()> handler);
int GraphicsWidth();
int GraphicsHeight();
// "opengl", "software", ... of the renderer in use; empty when closed.
std::string RendererName();
void SetWindowTitle(std::string_view title);

// Blend modes. Mask draws like alpha: loaded pictures carry alpha 0 where
// the mask colour was and 255 elsewhere. Solid ignores alpha; light adds
// colour times alpha; shade multiplies and ignores alpha.
enum Blend { kMaskBlend = 1, kSolidBlend = 2, kAlphaBlend = 3, kLightBlend = 4, kShadeBlend = 5 };

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int blend);
int GetBlend();
void SetRotation(float degrees);
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetClsColor(int r, int g, int b);
// Screen offset added to every draw.
void SetOrigin(float x, float y);
// Clipping rectangle, kept across flips; SetViewport(0, 0, GraphicsWidth(),
// GraphicsHeight()) resets.
void SetViewport(int x, int y, int w, int h);

void Cls();
// Shows the frame. vsync true waits for the display; false paces the flip to
// the refresh rate given to OpenGraphics.
void Flip(bool vsync);
// With false, Flip shows each frame at once, neither waiting for the display
// nor pacing, so that benchmarks time the drawing and not the wait. Default true.
void SetFlipWaits(bool waits);

// Images are drawn with their handle at (x, y), rotated (degrees, clockwise
// on screen) and scaled about it, tinted by the colour and alpha. A frame
// number the image does not have draws nothing.
void DrawImage(const Image& image, float x, float y, int frame = 0);
// One frame of an image at many places in one draw (a software GL pays
// dearly for each draw): each copy is scaled about the image's handle and
// tinted with its own colour and alpha. Uses the pen's blend and origin, not
// its colour, alpha, rotation or scale.
struct Sprite {
  float x = 0, y = 0;
  float scale = 1;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
void DrawSprites(const Image& image, std::span<const Sprite> sprites, int frame = 0);
// Stretched so that the frame fills w x h (before rotation and scale).
void DrawImageRect(const Image& image, float x, float y, float w, float h, int frame = 0);
// Part (sx, sy, sw, sh) of a frame stretched to w x h; the handle counts from
// the part's corner and stretches with it.
void DrawSubImageRect(const Image& image, float x, float y, float w, float h,
                      float sx, float sy, float sw, float sh, int frame = 0);

// Shapes turn and scale about their first point (x, y) like images do;
// lines stay one pixel wide and plots ignore rotation and scale.
void DrawLine(float x1, float y1, float x2, float y2);
void DrawRect(float x, float y, float w, float h);  // filled
void DrawOval(float x, float y, float w, float h);  // filled, in the w x h box
void Plot(float x, float y);

// A corner of a shaded quad: its place on the screen and its colour.
struct ShadedCorner {
  struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
  };
  float x = 0, y = 0;
  Colour colour;
};
// Quads, four corners each in order round the quad, filled with their
// corners' colours blended across them, all in one draw (a software GL pays
// dearly for each draw and for each textured pixel). Each corner's alpha is
// taken times the pen's; uses the pen's blend and origin, not its colour,
// rotation or scale. A count of corners that is not a multiple of four draws
// nothing.
void DrawShadedQuads(std::span<const ShadedCorner> corners);
// UTF-8 text in the current font with its top-left corner at (x, y), scaled
// and turned about that corner like an image.
void DrawText(std::string_view text, float x, float y);

// Reads back the pixels of a screen rectangle (opaque) of the frame being
// drawn; grab before Flip, as what the window holds after showing a frame
// is undefined.
PixmapPtr GrabScreen(int x, int y, int w, int h);

}  // namespace plat
