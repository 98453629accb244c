#pragma once
// The pen that every draw call reads: colour, alpha, blend, transform.
#include <cstdint>

#include <SDL.h>

namespace plat::detail {

struct DrawState {
  uint8_t r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = 3;
  float rotation = 0;
  float cosRotation = 1;
  float sinRotation = 0;
  float scaleX = 1;
  float scaleY = 1;
  float originX = 0;
  float originY = 0;
  uint8_t clsR = 0, clsG = 0, clsB = 0;

  SDL_Color VertexColour() const;
  SDL_BlendMode SdlBlend() const;
  // Screen position of the point (dx, dy) of a shape anchored at (x, y):
  // scaled, then rotated about the anchor, then moved by the origin.
  SDL_FPoint Place(float x, float y, float dx, float dy) const {
    const float sx = dx * scaleX, sy = dy * scaleY;
    return {originX + x + sx * cosRotation - sy * sinRotation, originY + y + sx * sinRotation + sy * cosRotation};
  }
};

DrawState& State();

// Puts the pen's colour and blend on the renderer for untextured drawing.
void ApplyShapeState(SDL_Renderer* renderer);

}  // namespace plat::detail
