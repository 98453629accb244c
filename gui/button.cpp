/*
 * Push-button input and drawing. A press queues kEventAction at once, and a release queues
 * kEventSelect only when it ends inside. Down and Hot read the toolkit's pressed and hot gadget to
 * pick the face shade. ImageButton draws its picture in place of the caption and falls back to
 * Button's look when it has none.
 */
#include "gui/button.h"

#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {

void Button::Press(Toolkit& ui, int, int) { ui.Queue(kEventAction, this); }

void Button::Release(Toolkit& ui, int, int, bool inside) {
  if (inside) ui.Queue(kEventSelect, this);
}

// Down needs the button to be both pressed and under the mouse, so dragging off a held button
// shows it raised again.
bool Button::Down(const Toolkit& ui) const { return ui.pressed() == this && ui.hot() == this; }
bool Button::Hot(const Toolkit& ui) const { return ui.hot() == this; }

void Button::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  bool down = Down(ui), hot = Hot(ui);
  Rgb face = down ? Shade(t.button, -0.3f) : hot ? Shade(t.button, 0.15f) : t.button;
  FillRect(sx, sy, width, height, face, alpha);
  // Lit lower edge, like the glow strip of a hover pad.
  FillRect(sx, sy + height - 3, width, 3, t.accent, alpha * (hot ? 1.0f : 0.6f));
  FrameRect(sx, sy, width, height, t.accent, alpha * (hot ? 0.9f : 0.35f));
  auto f = t.Font(font);
  int tx = sx + (width - TextWidth(f, text)) / 2;
  // The caption is centred in the area above the 3-pixel strip and drops 1 pixel while held.
  int ty = sy + (height - 3 - FontHeight(f)) / 2 + (down ? 1 : 0);
  Text(f, text, tx, ty, hot ? Shade(TextColour(ui), 0.4f) : TextColour(ui), alpha);
}

void ImageButton::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  if (!image) {
    Button::DrawSelf(ui, sx, sy, alpha);
    return;
  }
  const Theme& t = ui.theme();
  if (Hot(ui)) FillRect(sx - 2, sy - 2, width + 4, height + 4, t.accent, alpha * 0.35f);
  // The picture shifts 1 pixel down and right while held, in place of a shaded face.
  int d = Down(ui) ? 1 : 0;
  Picture(*image, sx + d, sy + d, width, height, alpha);
}

}  // namespace gui
