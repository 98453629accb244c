/*
 * Two process-wide Random streams, each fixed-seeded on first use.
 */
#include "platform/random.h"

namespace plat {

Random& GameRandom() {
  static Random random(0x9a3e);
  return random;
}

Random& FxRandom() {
  static Random random(0xf00d);
  return random;
}

}  // namespace plat
