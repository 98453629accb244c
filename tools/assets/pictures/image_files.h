#pragma once
// Writing canvases as PNG (best zlib compression, to keep the data folder
// small) and JPEG files.
#include <string>

#include "tools/assets/pictures/canvas.h"

namespace pics {

enum class PngKind {
  Rgba,  // with alpha: transparent where nothing is drawn
  Rgb,   // opaque; alpha is dropped (terrain patterns)
};

// Both throw std::runtime_error when the file cannot be written.
void WritePng(const Canvas& canvas, const std::string& path, PngKind kind);
void WriteJpeg(const Canvas& canvas, const std::string& path, int quality);

}  // namespace pics
