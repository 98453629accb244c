// Damaged pictures and fonts: every decoder gets missing, cut-short and
// bit-flipped files and must answer null (or a sound object), never crash.
// QUORBIT_FUZZ_ROUNDS raises the number of flipped copies for long runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "tests/support/headless_window.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int Rounds(int normal) {
  const char* env = std::getenv("QUORBIT_FUZZ_ROUNDS");
  return env ? std::max(1, std::atoi(env)) : normal;
}

Bytes GoodPng() {
  plat::Pixmap p(24, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 24; ++x) p.WritePixel(x, y, 0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(y * 12) << 8 | 77);
  }
  testsupport::TempDir dir;
  EXPECT_TRUE(plat::SavePixmapPNG(p, dir.Path() + "good.png", 5));
  return ReadAll(dir.Path() + "good.png");
}

Bytes GoodJpeg() { return ReadAll(std::string(QUORBIT_SOURCE_DIR) + "/tests/platform/fixtures/halves.jpg"); }

std::vector<size_t> CutLengths(size_t size) { return {0, 1, 3, 8, 16, 33, size / 4, size / 2, size - 10, size - 1}; }

Bytes FlipBits(Bytes bytes, std::mt19937& random) {
  std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7), count(1, 4);
  for (int n = count(random); n > 0; --n) bytes[at(random)] ^= static_cast<uint8_t>(1 << bit(random));
  return bytes;
}

TEST(BadInput, MissingFilesGiveNull) {
  EXPECT_EQ(plat::LoadPixmap("Media/NoSuchPicture.png"), nullptr);
  EXPECT_EQ(plat::LoadPixmap("incbin::Inc/NoSuchPicture.jpg"), nullptr);
  EXPECT_EQ(plat::LoadFont("Media/NoSuchFont.ttf", 14), nullptr);
  EXPECT_EQ(plat::LoadFont("incbin::Inc/NoSuchFont.ttf", 14), nullptr);
  testsupport::TempDir dir;
  EXPECT_EQ(plat::LoadPixmap(dir.Path()), nullptr) << "a folder is not a picture";
  WriteAll(dir.Path() + "text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
  EXPECT_EQ(plat::LoadPixmap(dir.Path() + "text.png"), nullptr);
  EXPECT_EQ(plat::LoadFont(dir.Path() + "text.png", 14), nullptr);
}

// A PNG ends in an empty IEND chunk after the last pixel data; losing or
// damaging only that leaves the whole picture, which may then be returned,
// but it must be exactly the original.
constexpr size_t kPngEndChunk = 12;

TEST(BadInput, CutShortPicturesGiveNull) {
  for (const auto& [name, good] : {std::pair{"png", GoodPng()}, std::pair{"jpeg", GoodJpeg()}}) {
    const plat::PixmapPtr whole = plat::DecodePixmap(good);
    ASSERT_NE(whole, nullptr) << name;
    for (size_t length : CutLengths(good.size())) {
      const Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
      const plat::PixmapPtr p = plat::DecodePixmap(cut);
      if (name == std::string("png") && length >= good.size() - kPngEndChunk && p) {
        EXPECT_EQ(p->Rgba(), whole->Rgba()) << "cut to " << length;
      } else {
        EXPECT_EQ(p, nullptr) << name << " cut to " << length;
      }
    }
  }
}

TEST(BadInput, FlippedPicturesNeverCrash) {
  std::mt19937 random(20261213);
  const Bytes png = GoodPng(), jpeg = GoodJpeg();
  const plat::PixmapPtr whole = plat::DecodePixmap(png);
  ASSERT_NE(whole, nullptr);
  for (int i = 0; i < Rounds(300); ++i) {
    // PNG guards its chunks with CRCs and its data with Adler-32: a flipped
    // bit gives null, or the very same picture when it only hit the end.
    if (plat::PixmapPtr p = plat::DecodePixmap(FlipBits(png, random))) {
      EXPECT_EQ(p->Rgba(), whole->Rgba());
    }
    // JPEG has no checksums: flipped data may decode to a wrong picture,
    // but then it must still be a whole one.
    if (plat::PixmapPtr p = plat::DecodePixmap(FlipBits(jpeg, random))) {
      EXPECT_EQ(p->Rgba().size(), size_t(p->Width()) * p->Height() * 4);
    }
  }
}

TEST(BadInput, DamagedFontsGiveNullOrAFontThatDraws) {
  testsupport::HeadlessWindow window;
  ASSERT_TRUE(window.Ok());
  testsupport::TempDir dir;
  const Bytes good = ReadAll(kFontPath);
  ASSERT_GT(good.size(), 1000u);
  const std::string path = dir.Path() + "font.ttf";

  // Glyphs beyond ASCII are read on first use: those must cope too.
  const auto drawsIfLoaded = [&](const std::string& what) {
    plat::FontPtr font = plat::LoadFont(path, 14);
    if (!font) return false;
    plat::SetFont(font);
    const std::string text = "Race \xC3\xA9\xC3\xBC\xE2\x82\xAC \xCE\xA9\xD0\x96";
    EXPECT_GE(plat::TextWidth(text), 0) << what;
    plat::DrawText(text, 2, 2);
    plat::SetFont(nullptr);
    return true;
  };

  for (size_t length : CutLengths(good.size())) {
    WriteAll(path, Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(length)));
    const bool loaded = drawsIfLoaded("cut to " + std::to_string(length));
    // Losing the outlines is fatal; a few bytes off the last table may not be.
    if (length <= good.size() / 2) {
      EXPECT_FALSE(loaded) << "cut to " << length;
    }
  }

  std::mt19937 random(7);
  for (int i = 0; i < Rounds(30); ++i) {
    WriteAll(path, FlipBits(good, random));
    drawsIfLoaded("flipped copy " + std::to_string(i));
  }
}

}  // namespace
