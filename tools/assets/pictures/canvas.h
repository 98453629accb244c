#pragma once
// A cairo image surface with its drawing context, owned together.
#include <cairo.h>

#include <cstdint>
#include <memory>

namespace pics {

struct Rgb {
  double r = 1, g = 1, b = 1;
};
// 0xRRGGBB to a colour.
Rgb Hex(uint32_t rrggbb);
Rgb Mix(Rgb a, Rgb b, double t);

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

class Canvas {
public:
  // Transparent ARGB32 surface (or A8 for masks).
  Canvas(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
  cairo_t* cr() const { return cr_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xAARRGGBB, not premultiplied.
  uint32_t Pixel(int x, int y) const;

private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  int width_;
  int height_;
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
  std::unique_ptr<cairo_t, ContextFree> cr_;
};

// Saves and restores the drawing state around a scope.
class SavedState {
public:
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

private:
  cairo_t* cr_;
};

}  // namespace pics
