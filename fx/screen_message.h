#pragma once
// Centred texts shown at a screen position for a while: they fade in, grow
// slowly and fade out; messages at the same spot queue one after another.
#include <string>
#include <vector>

class TScreenMessage {
public:
  int x = 0, y = 0;
  std::string message;
  int starttime = 0;
  int delaytime = 0;
  int finishtime = 0;
  float alfa = 1;
  float scl = 1;

  static void Create(int x, int y, const std::string& message, int delaytime, float scl);
  static void DrawAll();
  static void ClearAll();

  // Draws at the current clock; false once the message is over (it is then
  // not drawn and should be retired).
  bool Draw();
};

extern std::vector<TScreenMessage> l_ScreenMessages;
