/*
 * Holds the single pen state that draw calls read, along with the public setters and getters that
 * change it. State() returns a function-local static that is created on first use and shared by
 * every caller. Setters write it at once, and draw calls read it when they run, so a change
 * affects only later drawing. VertexColour and SdlBlend turn the stored values into SDL forms, and
 * ApplyShapeState puts both on a renderer for SDL's untextured calls.
 */
#include "platform/draw_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics.h"

namespace plat {
namespace detail {

DrawState& State() {
  static DrawState state;
  return state;
}

SDL_Color DrawState::VertexColour() const {
  // SetAlpha stores any value, so clamping happens here. Example: 0.5 gives lround(127.5) = 128;
  // 1.7 gives 255.
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return {r, g, b, static_cast<uint8_t>(std::lround(a * 255))};
}

SDL_BlendMode DrawState::SdlBlend() const {
  switch (blend) {
    case kSolidBlend: return SDL_BLENDMODE_NONE;
    case kLightBlend: return SDL_BLENDMODE_ADD;
    case kShadeBlend: return SDL_BLENDMODE_MOD;
    // Masked pictures carry alpha 0 or 255, so blending draws them masked.
    case kMaskBlend:
    case kAlphaBlend:
    // Any blend value not named above also falls through to alpha blending.
    default: return SDL_BLENDMODE_BLEND;
  }
}

void ApplyShapeState(SDL_Renderer* renderer) {
  const DrawState& s = State();
  const SDL_Color c = s.VertexColour();
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(renderer, s.SdlBlend());
}

}  // namespace detail

namespace {
// Out-of-range channels are clamped: 300 becomes 255 and -4 becomes 0.
uint8_t Channel(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

void SetColor(int r, int g, int b) {
  auto& s = detail::State();
  s.r = Channel(r);
  s.g = Channel(g);
  s.b = Channel(b);
}

void GetColor(int& r, int& g, int& b) {
  const auto& s = detail::State();
  r = s.r;
  g = s.g;
  b = s.b;
}

void SetAlpha(float alpha) { detail::State().alpha = alpha; }
float GetAlpha() { return detail::State().alpha; }

void SetBlend(int blend) {
  // Values outside kMaskBlend..kShadeBlend are ignored and the previous blend stays.
  if (blend >= kMaskBlend && blend <= kShadeBlend) detail::State().blend = blend;
}
int GetBlend() { return detail::State().blend; }

void SetRotation(float degrees) {
  auto& s = detail::State();
  // Cosine and sine are cached so that Place does no trigonometry per vertex. An unchanged angle
  // skips even that work.
  if (degrees == s.rotation) return;
  s.rotation = degrees;
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  s.cosRotation = static_cast<float>(std::cos(radians));
  s.sinRotation = static_cast<float>(std::sin(radians));
}
float GetRotation() { return detail::State().rotation; }

void SetScale(float sx, float sy) {
  auto& s = detail::State();
  s.scaleX = sx;
  s.scaleY = sy;
}

void GetScale(float& sx, float& sy) {
  const auto& s = detail::State();
  sx = s.scaleX;
  sy = s.scaleY;
}

void SetClsColor(int r, int g, int b) {
  auto& s = detail::State();
  s.clsR = Channel(r);
  s.clsG = Channel(g);
  s.clsB = Channel(b);
}

void SetOrigin(float x, float y) {
  auto& s = detail::State();
  s.originX = x;
  s.originY = y;
}

}  // namespace plat
