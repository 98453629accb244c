/*
 * Draws container backgrounds. Panels get a dimmed, scheme-tinted or solid fill with an accent
 * frame, a top rim and a centred title. Groups get a frame whose top edge is broken by their
 * title. Canvases get a dark box with a frame.
 */
#include "gui/panel.h"

#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {

void Panel::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  if (background == Background::kDim) {
    FillRect(sx, sy, width, height, Rgb{0, 0, 0}, alpha);
  } else if (background != Background::kNone) {
    // Scheme panels are multiplied by the theme's panel opacity; solid ones are multiplied by 1.
    FillRect(sx, sy, width, height, t.panel, alpha * (background == Background::kSolid ? 1.0f : t.panelAlpha));
    FrameRect(sx, sy, width, height, t.accent, alpha * 0.55f);
    // A brighter top edge gives the panels their neon rim.
    FillRect(sx + 1, sy, width - 2, 2, t.accent, alpha * 0.9f);
  }
  if (!text.empty()) {
    auto f = t.Font(font);
    Text(f, text, sx + (width - TextWidth(f, text)) / 2, sy + 8, TextColour(ui), alpha);
  }
}

void Group::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  auto f = t.Font(font);
  // The frame starts half a font height down, so its top line runs through the middle of the
  // title. A 14-px font starts it 7 px down.
  int top = text.empty() ? 0 : FontHeight(f) / 2;
  FrameRect(sx, sy + top, width, height - top, t.accent, alpha * 0.4f);
  if (!text.empty()) {
    int w = TextWidth(f, text);
    // This panel-coloured patch hides the frame behind the title and leaves 4 px on each side of
    // the text.
    FillRect(sx + 8, sy, w + 8, FontHeight(f), t.panel, alpha);
    Text(f, text, sx + 12, sy, TextColour(ui), alpha);
  }
}

void Canvas::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  FillRect(sx, sy, width, height, Rgb{0, 0, 0}, alpha * 0.5f);
  FrameRect(sx, sy, width, height, ui.theme().accent, alpha * 0.4f);
}

}  // namespace gui
