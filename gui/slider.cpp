/*
 * Turns pointer positions, wheel steps and key hits into a value within the range and draws that
 * value. Press and Drag map a screen point through ValueAt, while Wheel and Keys add whole steps
 * to the snapped value. Every path ends in Change, which snaps the value and queues kEventAction
 * only when it differs. Assigning value directly raises no event. DrawSelf reads value to place
 * the thumb on a plain bar for scroll bars, or on a lit groove with ticks for sliders.
 */
#include "gui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {
namespace {
enum Vk { kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };
}

int Slider::Snap(int v) const {
  // lo and hi let minimum exceed maximum. The final clamp keeps a rounded step inside the range,
  // so the far end stays reachable. For example, with range 0..10 and increment 4, v=10 gives 2.5
  // steps, which rounds to 3, which gives 12, which is clamped back to 10.
  int lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
  v = std::clamp(v, lo, hi);
  long steps = std::lround(static_cast<double>(v - lo) / Step());
  return std::clamp(static_cast<int>(lo + steps * Step()), lo, hi);
}

int Slider::ThumbSize() const { return kind() == Kind::kScrollbar ? 20 : 16; }

int Slider::ValueAt(int sx, int sy) const {
  int length = Vertical() ? height : width;
  int pos = Vertical() ? sy - ScreenY() : sx - ScreenX();
  // The thumb's centre follows the pointer. travel is at least 1 so a gadget smaller than its
  // thumb cannot divide by zero. For example, width 116 and thumb 16 give travel 100, and pos 58
  // gives (58-8)/100 = 0.5, which is 5 on 0..10.
  int travel = std::max(1, length - ThumbSize());
  double fraction = std::clamp(static_cast<double>(pos - ThumbSize() / 2) / travel, 0.0, 1.0);
  return static_cast<int>(std::lround(minimum + fraction * (maximum - minimum)));
}

void Slider::Change(Toolkit& ui, int v) {
  // ValueAt returns an unsnapped value; snapping here makes every input path land on a step.
  v = Snap(v);
  if (v == value) return;
  value = v;
  ui.Queue(kEventAction, this, value);
}

void Slider::Press(Toolkit& ui, int sx, int sy) { Change(ui, ValueAt(sx, sy)); }
void Slider::Drag(Toolkit& ui, int sx, int sy) { Change(ui, ValueAt(sx, sy)); }

void Slider::Wheel(Toolkit& ui, int steps) {
  // Wheel away from the player moves a slider up and a scroll bar back.
  int dir = Vertical() ? -steps : steps;
  // Snapping first means a value set off-step moves from its nearest step.
  Change(ui, Snap(value) + dir * Step());
}

void Slider::Keys(Toolkit& ui) {
  int delta = 0;
  // Each key adds its hit count; an upright bar decreases on Up, a horizontal one on Down.
  delta -= plat::KeyHit(kLeft) + plat::KeyHit(Vertical() ? kUp : kDown);
  delta += plat::KeyHit(kRight) + plat::KeyHit(Vertical() ? kDown : kUp);
  if (delta != 0) Change(ui, Snap(value) + delta * Step());
}

void Slider::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  bool hot = ui.hot() == this || ui.pressed() == this;
  int span = maximum - minimum;
  // An empty range draws the thumb at the start instead of dividing by zero.
  double fraction = span != 0 ? std::clamp(static_cast<double>(value - minimum) / span, 0.0, 1.0) : 0.0;
  int thumb = ThumbSize();
  if (kind() == Kind::kScrollbar) {
    FillRect(sx, sy, width, height, Rgb{4, 6, 16}, alpha * 0.8f);
    int travel = (Vertical() ? height : width) - thumb;
    int at = static_cast<int>(fraction * travel);
    if (Vertical()) {
      FillRect(sx + 2, sy + at, width - 4, thumb, hot ? t.accent : Shade(t.button, 0.3f), alpha);
    } else {
      FillRect(sx + at, sy + 2, thumb, height - 4, hot ? t.accent : Shade(t.button, 0.3f), alpha);
    }
    return;
  }
  // Horizontal slider: a groove, the filled part lit, step ticks and a thumb.
  int cy = sy + height / 2;
  int left = sx + thumb / 2, travel = width - thumb;
  FillRect(left, cy - 3, travel, 6, Rgb{4, 6, 16}, alpha * 0.9f);
  FillRect(left, cy - 2, static_cast<int>(fraction * travel), 4, t.accent, alpha * 0.85f);
  // Ticks are drawn only for 1 to 20 steps. For example, 0..100 in 5s gives 21 ticks, and in 1s it
  // gives none.
  int steps = span / Step();
  if (steps > 0 && steps <= 20) {
    for (int i = 0; i <= steps; ++i) {
      int tx = left + static_cast<int>(static_cast<double>(i) * travel / steps);
      FillRect(tx, cy + 6, 1, 4, t.text, alpha * 0.5f);
    }
  }
  // The thumb is centred on the end of the lit part.
  int tx = left + static_cast<int>(fraction * travel) - thumb / 2;
  FillRect(tx, cy - thumb / 2, thumb, thumb, hot ? Shade(t.accent, 0.3f) : t.button, alpha);
  FrameRect(tx, cy - thumb / 2, thumb, thumb, t.accent, alpha, 2);
}

}  // namespace gui
