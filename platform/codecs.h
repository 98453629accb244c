#pragma once
// Picture decoders and the PNG encoder behind pixmap.h. Decoders never throw
// and return null on anything they cannot read.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/pixmap.h"

namespace plat::detail {

// Bigger pictures are refused rather than allocated: a damaged header must
// not be able to ask for gigabytes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{32} << 20;

bool PictureSizeAllowed(int64_t width, int64_t height);

bool LooksLikePng(std::span<const uint8_t> bytes);
bool LooksLikeJpeg(std::span<const uint8_t> bytes);
PixmapPtr DecodePng(std::span<const uint8_t> bytes);
PixmapPtr DecodeJpeg(std::span<const uint8_t> bytes);

std::optional<std::vector<uint8_t>> EncodePng(const Pixmap& pixmap, int compression);

}  // namespace plat::detail
