// SDL key symbols to virtual-key codes: letters and digits by their upper-case character, the rest by table.
#include "ui/display/sdl/SdlKeys.h"

#include <SDL.h>

#include "ui/vcl/Messages.h"

namespace platform {
namespace {

// Translates SDL key symbols into virtual-key codes in two stages: letters and digits are computed
// from their character value, and the remaining keys are looked up in a constant table of pairs by
// linear scan. Several symbols may share one code, so the left and right modifier keys cannot be
// told apart afterwards. A symbol that neither stage knows gives 0.
struct TKeyPair {
  SDL_Keycode Sdl;
  uint16_t Vk;
};
constexpr TKeyPair kKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},       {SDLK_SPACE, VK_SPACE},     {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},       {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},  {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},       {SDLK_F1, VK_F1},         {SDLK_F2, VK_F1 + 1},
    {SDLK_F3, VK_F1 + 2},     {SDLK_F4, VK_F1 + 3},       {SDLK_F5, VK_F1 + 4},     {SDLK_F6, VK_F1 + 5},
    {SDLK_F7, VK_F1 + 6},     {SDLK_F8, VK_F1 + 7},       {SDLK_F9, VK_F1 + 8},     {SDLK_F10, VK_F1 + 9},
    {SDLK_F11, VK_F1 + 10},   {SDLK_F12, VK_F1 + 11},
};

}  // namespace

uint16_t VirtualKeyOf(int32_t sdlKey) {
  // SDL names letter keys by their lower-case character: 'b' (98) becomes 98 - 97 + 65 = 66, which
  // is 'B'.
  if (sdlKey >= 'a' && sdlKey <= 'z') return static_cast<uint16_t>(sdlKey - 'a' + 'A');
  if (sdlKey >= '0' && sdlKey <= '9') return static_cast<uint16_t>(sdlKey);
  for (const TKeyPair& k : kKeys)
    if (k.Sdl == sdlKey) return k.Vk;
  return 0;
}

}  // namespace platform
