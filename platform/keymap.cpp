#include "platform/keymap.h"

#include <SDL.h>
#include <utility>

#include "platform/input.h"

namespace plat {
namespace {

// Virtual-key code and SDL keycode. Where several SDL keys share a code, the
// first one is what SdlKeyFromVirtualKey answers.
constexpr std::pair<int, SDL_Keycode> kKeys[] = {
    {8, SDLK_BACKSPACE},     {9, SDLK_TAB},           {12, SDLK_CLEAR},         {13, SDLK_RETURN},
    {13, SDLK_KP_ENTER},     {19, SDLK_PAUSE},        {20, SDLK_CAPSLOCK},      {27, SDLK_ESCAPE},
    {32, SDLK_SPACE},        {33, SDLK_PAGEUP},       {34, SDLK_PAGEDOWN},      {35, SDLK_END},
    {36, SDLK_HOME},         {37, SDLK_LEFT},         {38, SDLK_UP},            {39, SDLK_RIGHT},
    {40, SDLK_DOWN},         {41, SDLK_SELECT},       {43, SDLK_EXECUTE},       {44, SDLK_PRINTSCREEN},
    {45, SDLK_INSERT},       {46, SDLK_DELETE},       {47, SDLK_HELP},          {91, SDLK_LGUI},
    {92, SDLK_RGUI},         {93, SDLK_APPLICATION},  {96, SDLK_KP_0},          {97, SDLK_KP_1},
    {98, SDLK_KP_2},         {99, SDLK_KP_3},         {100, SDLK_KP_4},         {101, SDLK_KP_5},
    {102, SDLK_KP_6},        {103, SDLK_KP_7},        {104, SDLK_KP_8},         {105, SDLK_KP_9},
    {106, SDLK_KP_MULTIPLY}, {107, SDLK_KP_PLUS},     {108, SDLK_KP_COMMA},     {108, SDLK_SEPARATOR},
    {109, SDLK_KP_MINUS},    {110, SDLK_KP_PERIOD},   {110, SDLK_KP_DECIMAL},   {111, SDLK_KP_DIVIDE},
    {112, SDLK_F1},          {113, SDLK_F2},          {114, SDLK_F3},           {115, SDLK_F4},
    {116, SDLK_F5},          {117, SDLK_F6},          {118, SDLK_F7},           {119, SDLK_F8},
    {120, SDLK_F9},          {121, SDLK_F10},         {122, SDLK_F11},          {123, SDLK_F12},
    {124, SDLK_F13},         {125, SDLK_F14},         {126, SDLK_F15},          {127, SDLK_F16},
    {144, SDLK_NUMLOCKCLEAR}, {145, SDLK_SCROLLLOCK}, {160, SDLK_LSHIFT},       {161, SDLK_RSHIFT},
    {162, SDLK_LCTRL},       {163, SDLK_RCTRL},       {164, SDLK_LALT},         {165, SDLK_RALT},
    {186, SDLK_SEMICOLON},   {187, SDLK_EQUALS},      {187, SDLK_PLUS},         {188, SDLK_COMMA},
    {189, SDLK_MINUS},       {190, SDLK_PERIOD},      {191, SDLK_SLASH},        {192, SDLK_BACKQUOTE},
    {219, SDLK_LEFTBRACKET}, {221, SDLK_RIGHTBRACKET}, {222, SDLK_QUOTE},
    // The backslash key carries 226, the code the game's key names call
    // "Backslash"; the extra key beside left Shift on ISO keyboards gets 220.
    {226, SDLK_BACKSLASH},
    // PC keyboards have no Print key apart from Print Screen; SysRq (Alt+Print
    // Screen) stands in for it so that the code can be bound.
    {42, SDLK_SYSREQ},
};

// Position of a key on a US keyboard, for layouts whose keycodes are
// characters we do not know.
SDL_Keycode UsKeycodeFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return SDLK_a + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return SDLK_1 + (sc - SDL_SCANCODE_1);
  switch (sc) {
    case SDL_SCANCODE_0: return SDLK_0;
    case SDL_SCANCODE_MINUS: return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH: return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON: return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE: return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA: return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD: return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH: return SDLK_SLASH;
    default: return SDLK_UNKNOWN;
  }
}

constexpr int kVkIsoExtraKey = 220;

}  // namespace

int VirtualKeyFromSdlKey(int sdlKeycode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return sdlKeycode;  // same codes
  for (const auto& [vk, key] : kKeys) {
    if (key == sdlKeycode) return vk;
  }
  return 0;
}

int SdlKeyFromVirtualKey(int vk) {
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return vk;
  if (vk == kVkShift) return SDLK_LSHIFT;
  if (vk == kVkControl) return SDLK_LCTRL;
  if (vk == kVkAlt) return SDLK_LALT;
  for (const auto& [code, key] : kKeys) {
    if (code == vk) return key;
  }
  return 0;
}

int VirtualKeyFromSdlEvent(int sdlKeycode, int sdlScancode) {
  const auto scancode = static_cast<SDL_Scancode>(sdlScancode);
  if (scancode == SDL_SCANCODE_NONUSBACKSLASH) return kVkIsoExtraKey;
  if (const int vk = VirtualKeyFromSdlKey(sdlKeycode)) return vk;
  return VirtualKeyFromSdlKey(UsKeycodeFromScancode(scancode));
}

}  // namespace plat
