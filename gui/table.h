#pragma once
// Rows of text cells under titled columns; a cell may show a picture before
// its text. A row is chosen by a click or the cursor keys (kEventSelect with
// the row); rows that do not fit scroll with the wheel or the bar.
#include <string>
#include <vector>

#include "gui/gadget.h"
#include "platform/image.h"

namespace gui {

struct TableColumn {
  std::string title;
  int width = 100;
  // Cells are centred on a line this many pixels from the column's left; 0: left.
  int centre = 0;
  // Width kept for pictures; 0: the picture's own.
  int imageWidth = 0;
};

struct TableCell {
  std::string text;
  plat::ImagePtr image;
};

class Table : public Gadget {
public:
  explicit Table(std::string name) : Gadget(Kind::kTable, std::move(name)) {}
  bool TakesMouse() const override { return true; }
  bool TakesKeys() const override { return true; }
  void Press(Toolkit& ui, int sx, int sy) override;
  void Drag(Toolkit& ui, int sx, int sy) override;
  void Wheel(Toolkit& ui, int steps) override;
  void Keys(Toolkit& ui) override;

  void AddRow(const std::vector<std::string>& texts);
  void Clear();
  // -1 clears; scrolls the row into view.
  void Select(const Toolkit& ui, int row);
  TableCell* Cell(int row, int column);
  const TableCell* Cell(int row, int column) const;

  std::vector<TableColumn> columns;
  std::vector<std::vector<TableCell>> rows;
  int selected = -1;
  // 0: from the font.
  int rowHeight = 0;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;

private:
  int HeaderHeight(const Toolkit& ui) const;
  int RowHeight(const Toolkit& ui) const;
  int VisibleRows(const Toolkit& ui) const;
  bool Overflows(const Toolkit& ui) const;
  void ScrollTo(const Toolkit& ui, int first);
  void ScrollFromBar(const Toolkit& ui, int sy);
  void SelectByUser(Toolkit& ui, int row);
  void DrawCell(const Toolkit& ui, const TableColumn& column, const TableCell& cell, int x, int y, int h,
                bool chosen, float alpha) const;

  int first_ = 0;
  bool draggingBar_ = false;
};

}  // namespace gui
