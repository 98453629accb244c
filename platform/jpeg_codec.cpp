#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/codecs.h"

namespace plat::detail {

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool damaged;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Warnings mean damaged data that libjpeg papers over with grey; a picture
// cut short or with broken entropy data is refused. Stray bytes between
// markers are harmless and common, so those pass.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  if (level < 0 && errors->mgr.msg_code != JWRN_EXTRANEOUS_DATA) errors->damaged = true;
}

struct JpegJob {
  const uint8_t* data;
  unsigned long size;
  PixmapPtr* pixmap;  // filled once the size is known
};

bool MakePixmap(PixmapPtr* pixmap, int width, int height) noexcept {
  try {
    *pixmap = std::make_shared<Pixmap>(width, height);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Only C structs live in this frame, so the longjmp from libjpeg's error
// handler skips no destructors.
bool RunJpeg(const JpegJob& job) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = OnJpegError;
  errors.mgr.emit_message = OnJpegMessage;
  errors.damaged = false;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, job.data, job.size);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || !PictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 4 ||
      !MakePixmap(job.pixmap, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height))) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  uint8_t* pixels = (*job.pixmap)->Rgba().data();
  const size_t stride = static_cast<size_t>(cinfo.output_width) * 4;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels + cinfo.output_scanline * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  const bool damaged = errors.damaged;
  jpeg_destroy_decompress(&cinfo);
  return !damaged;
}

}  // namespace

PixmapPtr DecodeJpeg(std::span<const uint8_t> bytes) {
  if (!LooksLikeJpeg(bytes)) return nullptr;
  PixmapPtr pixmap;
  const JpegJob job{bytes.data(), static_cast<unsigned long>(bytes.size()), &pixmap};
  if (!RunJpeg(job)) return nullptr;
  return pixmap;
}

}  // namespace plat::detail
