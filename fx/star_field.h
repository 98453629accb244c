#pragma once
// A layered, wrapping star background with parallax: eight layers, the deep
// ones faint, slow single pixels, the near ones bright, fast star pictures.
#include <memory>
#include <vector>

#include "platform/image.h"

class Star {
public:
  double x = 0, y = 0;  // position in the screen-sized tile
  double z = 0;         // parallax factor
  double intensity = 0;

  static Star Create(double x, double y, double z, double intensity);
  void render(float xoff, float yoff) const;
};

class StarField {
public:
  std::vector<Star> starList;

  static std::shared_ptr<StarField> Create(int starsPerLayer);
  void draw(double xoff, double yoff, double mult) const;
};

extern std::shared_ptr<StarField> g_StarField;
extern plat::ImagePtr img_Star;  // shared by all stars, loaded by the first Star::Create
