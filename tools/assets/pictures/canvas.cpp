/*
 * Holds a cairo image surface with its context, plus small colour helpers. The constructor creates
 * the surface first, then the context on it, and throws if either reports an error. Pixel reads
 * raw surface memory and converts ARGB32's premultiplied channels back to plain colour.
 */
#include "tools/assets/pictures/canvas.h"

#include <stdexcept>

namespace pics {

Rgb Hex(uint32_t rrggbb) {
  // Each byte is scaled to 0..1: 0xFF8000 gives (1.0, 0.502, 0.0).
  return Rgb{((rrggbb >> 16) & 255) / 255.0, ((rrggbb >> 8) & 255) / 255.0, (rrggbb & 255) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Canvas::Canvas(int width, int height, cairo_format_t format)
    : width_(width), height_(height), surface_(cairo_image_surface_create(format, width, height)) {
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create surface");
  cr_.reset(cairo_create(surface_.get()));
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create context");
}

uint32_t Canvas::Pixel(int x, int y) const {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  // In ARGB32 each pixel is one native 32-bit word with alpha in the top byte.
  const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
  const uint32_t a = p >> 24;
  if (a == 0) return 0;
  // This un-premultiplies with rounding: alpha 128 and stored 64 give (64·255 + 64) / 128 = 128.
  auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
  return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
}

}  // namespace pics
