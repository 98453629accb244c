/*
 * Draws labels as one line or as wrapped lines, which are split at spaces and newlines by the
 * font's measured widths. Each line is placed by the label's alignment, and the whole block is
 * centred vertically.
 */
#include "gui/label.h"

#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {

std::vector<std::string> WrapText(const plat::FontPtr& font, std::string_view text, int width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Using "<=" means an empty text, or one ending in "\n", still yields a final empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string line;
    size_t pos = 0;
    while (pos < para.size()) {
      size_t space = para.find(' ', pos);
      std::string_view word = para.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word moves to a new line only when the line already holds something. With a null font (8
      // px per byte) and width 40, "hello world" becomes "hello" and "world".
      if (!line.empty() && TextWidth(font, candidate) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (space == std::string_view::npos) break;
      pos = space + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void Label::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  auto f = ui.theme().Font(font);
  std::vector<std::string> lines = wrap ? WrapText(f, text, width) : std::vector<std::string>{text};
  int lh = FontHeight(f);
  int top = sy + (height - lh * static_cast<int>(lines.size())) / 2;
  Rgb colour = TextColour(ui);
  for (const std::string& line : lines) {
    int w = TextWidth(f, line);
    int tx = align == Align::kLeft ? sx : align == Align::kCentre ? sx + (width - w) / 2 : sx + width - w;
    Text(f, line, tx, top, colour, alpha);
    top += lh;
  }
}

}  // namespace gui
