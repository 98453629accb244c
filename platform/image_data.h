#pragma once
// Inside the platform layer only: what an image holds. A loaded picture keeps
// its file's bytes, not its pixels: it is decoded when a texture is made for
// it (once per window, as the GL context outlives mode changes), so pictures
// that are loaded but not shown, such as the track tiles while in the menus,
// cost their compressed size only.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pixmap.h"
#include "platform/render_context.h"

namespace plat {

class Image {
public:
  struct Cell {
    int x;
    int y;
  };
  struct Mask {
    uint8_t r, g, b;
  };
  // A rectangle of the picture's pixels.
  struct Box {
    int x, y, w, h;
  };

  // A picture with its file bytes; `width` x `height` as decoded.
  Image(std::vector<uint8_t> encoded, Mask mask, int width, int height, int frameWidth, int frameHeight,
        std::vector<Cell> cells)
      : frameWidth(frameWidth), frameHeight(frameHeight), cells(std::move(cells)), encoded_(std::move(encoded)),
        mask_(mask), width_(width), height_(height) {}
  // Pixels made in memory, kept as they are (already masked).
  Image(Pixmap pixels, int frameWidth, int frameHeight, std::vector<Cell> cells)
      : frameWidth(frameWidth), frameHeight(frameHeight), cells(std::move(cells)), pixels_(std::move(pixels)),
        width_(pixels_->Width()), height_(pixels_->Height()) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The texture for the current renderer, made on first use; null without
  // a renderer.
  SDL_Texture* Texture() const;
  // Leave the fully transparent border out of the texture (see TrimImage).
  void SetTrimmed() {
    trimmed_ = true;
    texture_.Reset();
  }
  // The part of the picture that the texture holds: all of it unless
  // trimmed. Known once Texture() has made the texture.
  Box TextureBox() const { return box_; }
  bool TextureCropped() const { return box_.x != 0 || box_.y != 0 || box_.w != width_ || box_.h != height_; }

  int frameWidth;
  int frameHeight;
  std::vector<Cell> cells;  // top-left corner of each frame in pixels
  float handleX = 0;
  float handleY = 0;

private:
  std::vector<uint8_t> encoded_;
  std::optional<Pixmap> pixels_;
  Mask mask_{255, 0, 255};
  bool trimmed_ = false;
  int width_;
  int height_;
  mutable Box box_{0, 0, width_, height_};
  mutable detail::LazyTexture texture_;
};

}  // namespace plat
