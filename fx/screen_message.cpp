/*
 * Keeps the list of timed screen messages that DrawAll redraws and prunes every frame. Create
 * stamps each message with the game clock and computes its finish time. Draw derives fade and
 * growth from how far the clock has come through that span. DrawAll pushes back a message that
 * would overlap the one before it at the same spot, so messages at one spot play in turn.
 */
#include "fx/screen_message.h"

#include "common/draw.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/log.h"

std::vector<TScreenMessage> l_ScreenMessages;

void TScreenMessage::Create(int x, int y, const std::string& message, int delaytime, float scl) {
  LogWrite("Create message: " + message);
  TScreenMessage m;
  m.x = x;
  m.y = y;
  m.message = message;
  m.starttime = g_GameClock;
  m.delaytime = delaytime;
  m.finishtime = m.starttime + delaytime;
  m.alfa = 1;
  m.scl = scl;
  l_ScreenMessages.push_back(std::move(m));
}

bool TScreenMessage::Draw() {
  const int clock = g_GameClock;
  if (clock > finishtime) return false;
  if (clock < starttime) return true;
  // d is one hundredth of the span, at least 1, so alpha rises over the first quarter and falls
  // over the last. For example, delaytime 2000 gives d 20, and the message is fully opaque from
  // 500 ms to 1500 ms in.
  int d = (finishtime - starttime) / 100;
  if (d == 0) d = 1;
  const float elapsed = static_cast<float>(clock - starttime);
  if (clock < starttime + 25 * d) {
    alfa = elapsed / d / 25;
  } else if (clock > starttime + 75 * d) {
    alfa = static_cast<float>(finishtime - clock) / d / 25;
  }
  // The scale grows by 0.5 over the whole span, from scl to scl + 0.5.
  const float scale = scl + (elapsed / d) / 200;
  if (!message.empty()) {
    plat::SetColor(255, 255, 255);
    DrawTextAligned(message, static_cast<float>(x), static_cast<float>(y), 1, 1, scale, alfa);
  }
  return true;
}

void TScreenMessage::DrawAll() {
  int prevFinish = 0, prevX = 0, prevY = 0;
  for (auto it = l_ScreenMessages.begin(); it != l_ScreenMessages.end();) {
    TScreenMessage& m = *it;
    // A message waiting at the spot of the one before shows 500 ms after it.
    if (m.starttime < prevFinish && m.x == prevX && m.y == prevY) {
      // prevFinish is the previous message's finish after any push back of its own, so a chain of
      // same-spot messages queues each one 500 ms after the last.
      m.starttime = prevFinish + 500;
      m.finishtime = m.starttime + m.delaytime;
    }
    const bool alive = m.Draw();
    prevFinish = m.finishtime;
    prevX = m.x;
    prevY = m.y;
    // erase returns the next element, so a retired message does not skip its successor.
    it = alive ? it + 1 : l_ScreenMessages.erase(it);
  }
  plat::SetScale(1, 1);
  plat::SetAlpha(1);
}

void TScreenMessage::ClearAll() {
  LogWrite("TScreenMessage.ClearAll");
  l_ScreenMessages.clear();
}
