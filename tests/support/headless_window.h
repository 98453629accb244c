#pragma once
// A window for drawing tests without a display: SDL's offscreen video driver
// with the software renderer. Closed again when the object goes.
namespace testsupport {

class HeadlessWindow {
public:
  explicit HeadlessWindow(int width = 160, int height = 120);
  ~HeadlessWindow();
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;
  bool Ok() const { return ok_; }

private:
  bool ok_ = false;
};

}  // namespace testsupport
