/*
 * Turns a control slot into the binding code g_Keys holds for it and asks the platform input
 * whether that key, joystick button or joystick axis is held or was hit. It also names bindings:
 * key names come from g_KeyNames, which stay empty until FillKeyNames has run.
 */
#include "shell/controls.h"

#include <algorithm>
#include <string>

#include "platform/input.h"
#include "shell/globals.h"
#include "shell/locale.h"

namespace {

constexpr float kAxisDeadZone = 0.4f;
// A missing Z axis reads -1.1 or less.
constexpr float kNoZAxis = -1.1f;

// A slot outside g_Keys reads as code 0, as if unbound.
int Binding(int slot) {
  if (slot < 0 || slot >= static_cast<int>(g_Keys.size())) return 0;
  return g_Keys[static_cast<size_t>(slot)];
}

// -100/-101 are X below/above the dead zone, -102/-103 Y and -104/-105 Z; every other code, the R,
// U and hat codes among them, is never held.
bool AxisHeld(int code) {
  switch (code) {
    case -100:
      return plat::JoyX() < -kAxisDeadZone;
    case -101:
      return plat::JoyX() > kAxisDeadZone;
    case -102:
      return plat::JoyY() < -kAxisDeadZone;
    case -103:
      return plat::JoyY() > kAxisDeadZone;
    default:
      break;
  }
  const float z = plat::JoyZ();
  // With no Z axis, the Z codes are never held.
  if (z <= kNoZAxis) return false;
  if (code == -104) return z < -kAxisDeadZone;
  if (code == -105) return z > kAxisDeadZone;
  return false;
}

}  // namespace

int ControlDown(int slot) {
  const int code = Binding(slot);
  if (code >= 0) return plat::KeyDown(code) ? 1 : 0;
  // Buttons are counted from 0 here: code -3 asks button 2.
  if (code >= -99) return plat::JoyDown(-code - 1) ? 1 : 0;
  return AxisHeld(code) ? 1 : 0;
}

int ControlHit(int slot) {
  const int code = Binding(slot);
  if (code >= 0) return plat::KeyHit(code) > 0 ? 1 : 0;
  // Only the first 16 buttons count hits; an axis binding asks button 15.
  return plat::JoyHit(std::clamp(-code - 1, 0, 15)) > 0 ? 1 : 0;
}

std::string BindingName(int code) {
  if (code >= 0) return code < static_cast<int>(g_KeyNames.size()) ? g_KeyNames[static_cast<size_t>(code)] : "";
  // Button names count from 1: code -3 is named button 3, the button ControlDown asks as 2.
  if (code >= -99) return TLocale::getText("tla_JoyButton") + " " + std::to_string(-code);
  static constexpr const char* kAxes[] = {" X", " Y", " Z", " R", " U"};
  // Each axis has two codes: -106 and -107 both give (-code - 100) / 2 = 3, kAxes[3], so the name
  // does not tell the direction.
  if (code >= -109) return TLocale::getText("tla_JoyAxis") + kAxes[(-code - 100) / 2];
  static constexpr const char* kHat[] = {"Up", "Right", "Down", "Left"};
  // -110 .. -113 index kHat from 0; the direction words are themselves text keys.
  if (code >= -113) return TLocale::getText("tla_JoyHat") + " " + TLocale::getText(kHat[-code - 110]);
  return "";
}

std::string ControlName(int slot) { return BindingName(Binding(slot)); }

void FillKeyNames() {
  auto set = [](int code, const std::string& key) { g_KeyNames[static_cast<size_t>(code)] = TLocale::getText(key); };
  struct Named {
    int code;
    const char* key;
  };
  static constexpr Named kNames[] = {
      {1, "key_LeftMouseButton"}, {2, "key_RightMouseButton"}, {4, "key_MiddleMouseButton"},
      {8, "key_Backspace"},       {9, "key_Tab"},              {12, "key_Clear"},
      {13, "key_Enter"},          {16, "key_Shift"},           {17, "key_Control"},
      {18, "key_Alt"},            {19, "key_Pause"},           {20, "key_CapsLock"},
      {27, "key_Escape"},         {32, "key_Space"},           {33, "key_PageUp"},
      {34, "key_PageDown"},       {35, "key_End"},             {36, "key_Home"},
      {37, "key_CursorLeft"},     {38, "key_CursorUp"},        {39, "key_CursorRight"},
      {40, "key_CursorDown"},     {41, "key_Select"},          {42, "key_Print"},
      {43, "key_Execute"},        {44, "key_Screen"},          {45, "key_Insert"},
      {46, "key_Delete"},         {47, "key_Help"},            {91, "key_SyskeyLeft"},
      {92, "key_SyskeyRight"},    {106, "key_Numpad*"},        {107, "key_Numpad+"},
      {108, "key_Numpad/"},       {109, "key_Numpad-"},        {110, "key_Numpad."},
      {111, "key_Numpad/"},       {144, "key_NumLock"},        {145, "key_ScrollLock"},
      {160, "key_ShiftLeft"},     {161, "key_ShiftRight"},     {162, "key_ControlLeft"},
      {163, "key_ControlRight"},  {164, "key_AltKeyLeft"},     {165, "key_AltKeyRight"},
      {186, "key_Semi-Colon"},    {187, "key_Equals"},         {188, "key_Comma"},
      {189, "key_Minus"},         {190, "key_Period"},         {191, "key_Slash"},
      {192, "key_Tilde"},         {219, "key_BracketOpen"},    {221, "key_BracketClose"},
      {222, "key_Quote"},         {226, "key_Backslash"}};
  // Every name is cleared first, so a code not set below stays empty after a refill.
  for (auto& name : g_KeyNames) name.clear();
  for (const Named& n : kNames) set(n.code, n.key);
  // Digits, numpad digits, letters and F1 to F12 are built from ranges; none overlap the table's
  // codes, and the highest code set, 226, is within g_KeyNames' 300.
  for (int i = 0; i <= 9; ++i) {
    set(48 + i, "key_" + std::to_string(i));
    set(96 + i, "key_Numpad" + std::to_string(i));
  }
  for (int i = 0; i < 26; ++i) set(65 + i, std::string("key_") + static_cast<char>('A' + i));
  for (int i = 1; i <= 12; ++i) set(111 + i, "key_F" + std::to_string(i));
}
