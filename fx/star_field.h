#pragma once
// A layered, wrapping star background with parallax: eight layers, the deep
// ones faint, slow single pixels, the near ones bright, fast star pictures.
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"

class Star {
public:
  double x = 0, y = 0;  // position in the screen-sized tile
  double z = 0;         // parallax factor
  double intensity = 0;

  static Star Create(double x, double y, double z, double intensity);
  // Where the star shows for the offset (wrapped round the screen), added to
  // the pictures to draw (bright stars) or to the single pixels (faint ones).
  void AddTo(float xoff, float yoff, std::vector<plat::Sprite>& pictures,
             std::vector<plat::ShadedCorner>& pixels) const;
};

class StarField {
public:
  std::vector<Star> starList;

  static std::shared_ptr<StarField> Create(int starsPerLayer);
  // Every star with the pen's blend, in two draws. Leaves the pen white,
  // opaque and unscaled.
  void draw(double xoff, double yoff, double mult) const;
};

extern std::shared_ptr<StarField> g_StarField;
extern plat::ImagePtr img_Star;  // shared by all stars, loaded by the first Star::Create
