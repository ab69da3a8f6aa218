// Fixed metrics and the message box.
#include "ui/vcl/SystemMetrics.h"

#include <atomic>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace platform {
namespace {

std::atomic<bool> gMetricsReadable{true};

constexpr std::pair<int, int> kMetrics[] = {
    {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3}, {SM_CYMENU, 19},     {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
    {SM_CXEDGE, 2},     {SM_CYEDGE, 2},     {SM_CXMENUSIZE, 19}, {SM_CYMENUSIZE, 19},
};

}  // namespace

int GetSystemMetrics(int index) {
  if (index == SM_CXSCREEN) return Screen().Width;
  if (index == SM_CYSCREEN) return Screen().Height;
  for (const auto& [i, v] : kMetrics)
    if (i == index) return v;
  return 0;
}

bool SystemParametersInfo(uint32_t action, TNonClientMetrics* metrics) {
  if (action != SPI_GETNONCLIENTMETRICS || !metrics || !gMetricsReadable) return false;
  *metrics = TNonClientMetrics{};
  metrics->lfMenuFont = Screen().MenuFont.Descriptor();
  return true;
}

void SetNonClientMetricsReadable(bool readable) { gMetricsReadable = readable; }

TThemeServices& ThemeServices() {
  static TThemeServices services;
  return services;
}

int MessageBox(HWND, const std::string& text, const std::string& caption, uint32_t flags) {
  return Application().MessageBox(text, caption, flags);
}

}  // namespace platform
