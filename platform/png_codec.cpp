/*
 * Encodes and decodes PNG for Pixmap with libpng. Decoding uses the simplified png_image API,
 * checks the picture size and then writes straight into a Pixmap's RGBA bytes. Encoding points row
 * pointers into the pixmap, appends output to a vector through a write callback, and keeps the
 * setjmp inside WritePng, so a libpng error there just returns false.
 */
#include <png.h>

#include <csetjmp>
#include <new>

#include "platform/codecs.h"

namespace plat::detail {

// Compares the 8-byte PNG signature.
bool LooksLikePng(std::span<const uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

// libpng's simplified reader keeps its setjmp inside libpng, so no longjmp
// crosses this C++ frame.
PixmapPtr DecodePng(std::span<const uint8_t> bytes) {
  if (!LooksLikePng(bytes)) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Every failure path after begin_read frees the image.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    png_image_free(&image);
    return nullptr;
  }
  // RGBA output matches Pixmap's layout of 4 bytes per pixel in R, G, B, A order.
  image.format = PNG_FORMAT_RGBA;
  PixmapPtr pixmap;
  // The size from the header is checked before any allocation; an over-large or failed allocation
  // returns null.
  if (PictureSizeAllowed(image.width, image.height)) {
    try {
      pixmap = std::make_shared<Pixmap>(static_cast<int>(image.width), static_cast<int>(image.height));
    } catch (const std::bad_alloc&) {
      pixmap = nullptr;
    }
  }
  if (!pixmap) {
    png_image_free(&image);
    return nullptr;
  }
  // A row stride of 0 lets libpng work it out from width and format, which gives packed rows like
  // Pixmap's.
  if (!png_image_finish_read(&image, nullptr, pixmap->Rgba().data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return pixmap;
}

namespace {

struct PngSink {
  std::vector<uint8_t>* out;
  bool failed;
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  try {
    sink->out->insert(sink->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    sink->failed = true;
  }
  // png_error is called after the catch has ended, so its jump to WritePng's setjmp never crosses
  // a C++ handler.
  if (sink->failed) png_error(png, "out of memory");
}

// Nothing is buffered, so a flush has nothing to do.
void FlushSink(png_structp) {}

// Between setjmp and any libpng error only trivially destructible locals
// live in this frame; the caller owns every C++ object it touches.
bool WritePng(png_structp png, png_infop info, const Pixmap& pixmap, int compression,
              png_bytep* rows, PngSink* sink) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, sink, WriteToSink, FlushSink);
  png_set_compression_level(png, compression);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixmap.Width()), static_cast<png_uint_32>(pixmap.Height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodePng(const Pixmap& pixmap, int compression) {
  if (pixmap.Width() <= 0 || pixmap.Height() <= 0) return std::nullopt;
  // The level is clamped into zlib's 0..9.
  if (compression < 0) compression = 0;
  if (compression > 9) compression = 9;
  std::vector<png_bytep> rows(static_cast<size_t>(pixmap.Height()));
  // libpng takes non-const row pointers but only reads them when writing.
  auto* base = const_cast<uint8_t*>(pixmap.Rgba().data());
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = base + y * static_cast<size_t>(pixmap.Width()) * 4;
  std::vector<uint8_t> out;
  PngSink sink{&out, false};

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  const bool ok = info && WritePng(png, info, pixmap, compression, rows.data(), &sink);
  // Frees both structs, after an error as well.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok || sink.failed) return std::nullopt;
  return out;
}

}  // namespace plat::detail
