#pragma once
// The toolkit draws its own mouse pointer, one picture per shape.
#include <string_view>

#include "gui/gadget.h"
#include "platform/image.h"

namespace gui {

struct Rgb;

class PointerImages {
public:
  // Reads the four pictures of a skin folder; missing ones are logged and
  // drawn as a plain arrow or bar instead.
  void Load(std::string_view skinFolder);
  void Draw(PointerShape shape, int x, int y, Rgb fill, Rgb edge) const;

private:
  plat::ImagePtr images_[4];
};

}  // namespace gui
