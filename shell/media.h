#pragma once
// The five logging loaders every picture, sound and font goes through. Each
// resolves the path, logs what happens and returns null instead of failing.
#include <string_view>

#include "platform/audio.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/pixmap.h"

plat::ImagePtr LoadMediaImage(std::string_view path);
plat::PixmapPtr LoadMediaPixmap(std::string_view path);
plat::SoundPtr LoadMediaSound(std::string_view path, int looping);
plat::ImagePtr LoadMediaAnimImage(std::string_view path, int cellWidth, int cellHeight, int firstCell, int cellCount);
// style 4 means smoothed (the only style used).
plat::FontPtr LoadMediaFont(std::string_view path, int size, int style);
