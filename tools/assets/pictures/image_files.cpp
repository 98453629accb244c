/*
 * Turns a Canvas into a PNG or JPEG file on disk. Both writers first flatten the canvas with Rows
 * into tightly packed 8-bit RGB or RGBA rows. They then open the target file and pass the rows to
 * libpng or libjpeg. The file sits in a unique_ptr with an fclose deleter, so it is closed on
 * return and on a throw alike. A PNG failure comes back as false and is rethrown as runtime_error;
 * JPEG errors go to libjpeg's default handler.
 */
#include "tools/assets/pictures/image_files.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pics {
namespace {

// unique_ptr calls this only for a non-null handle, so a failed fopen is never passed to fclose.
struct FileClose {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileClose>;

File OpenForWriting(const std::string& path) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + path);
  return f;
}

// Rows of 8-bit RGBA or RGB, not premultiplied.
std::vector<unsigned char> Rows(const Canvas& canvas, int channels) {
  // The size is computed in size_t, so width * height * channels is not limited to the range of
  // int.
  std::vector<unsigned char> out(static_cast<size_t>(canvas.Width()) * canvas.Height() * channels);
  size_t i = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Going by the shifts below, alpha is in bits 24..31, then red, green and blue.
      uint32_t p = canvas.Pixel(x, y);
      // The game treats pure magenta as see-through; faint glow pixels can
      // round to it, so keep them a step away.
      if ((p & 0xFFFFFF) == 0xFF00FF) p |= 0x000100;
      // After the magenta guard, 0x80FF00FF has become 0x80FF01FF: green 1 instead of 0.
      out[i++] = (p >> 16) & 255;
      out[i++] = (p >> 8) & 255;
      out[i++] = p & 255;
      // RGB output drops alpha, so fully transparent pixels are written with whatever colour bytes
      // they hold.
      if (channels == 4) out[i++] = p >> 24;
    }
  }
  return out;
}

// libpng reports errors by longjmp; nothing with a destructor lives between
// setjmp and the calls that may jump.
bool WritePngRows(FILE* file, int width, int height, int channels, const unsigned char* rows) {
  // Null handlers select libpng's defaults, which report failure by jumping to the setjmp point
  // below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns non-zero when a later libpng call fails and jumps back. Both structs are then
  // freed and false is returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rows + static_cast<size_t>(y) * width * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const Canvas& canvas, const std::string& path, PngKind kind) {
  const int channels = kind == PngKind::Rgba ? 4 : 3;
  const std::vector<unsigned char> rows = Rows(canvas, channels);
  // The file is opened only after the rows are built. An unwritable path throws here and no
  // encoding is attempted.
  File file = OpenForWriting(path);
  if (!WritePngRows(file.get(), canvas.Width(), canvas.Height(), channels, rows.data()))
    throw std::runtime_error("PNG encoding failed: " + path);
}

void WriteJpeg(const Canvas& canvas, const std::string& path, int quality) {
  const std::vector<unsigned char> rows = Rows(canvas, 3);
  File file = OpenForWriting(path);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);  // the default handler exits on error
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file.get());
  cinfo.image_width = static_cast<JDIMENSION>(canvas.Width());
  cinfo.image_height = static_cast<JDIMENSION>(canvas.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // Output::Save passes 88. TRUE keeps the quantisation tables within baseline limits.
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Builds Huffman tables for this image, which makes the file smaller at the cost of an extra
  // pass.
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is non-const, but the rows are only read while compressing.
    JSAMPROW row = const_cast<JSAMPROW>(rows.data() + static_cast<size_t>(cinfo.next_scanline) * canvas.Width() * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Frees libjpeg's memory. The File destructor closes the stream afterwards, when the function
  // returns.
  jpeg_destroy_compress(&cinfo);
}

}  // namespace pics
