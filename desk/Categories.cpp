// Captions and slice colours of the categories, in ordinal order.
#include "desk/Categories.h"

namespace desk {

namespace {
// Gives each scan category its caption and colour by using the enum value as an index into one
// table. The rows must therefore follow the order of engine::TScanType, and a new type needs a row
// here: a missing one would be zero-filled, leaving a null caption to build a string from. Colours
// have blue in the high byte, so 0x3C3CD8 is red D8, green 3C, blue 3C.
const struct {
  const char* Caption;
  uint32_t Color;  // 0x00BBGGRR
} kCategories[engine::kScanTypeCount] = {
    {"Registry integrity", 0x3C3CD8}, {"Files, machine", 0x2F8CF0},      {"Files, user", 0x22C8E8},
    {"Files, all users", 0x3CB878},   {"Unwanted software", 0x2020B0},   {"Obsolete software", 0x8C8C8C},
    {"Custom controls", 0xC07830},    {"File extensions", 0xB04890},     {"File associations", 0x7840C8},
    {"Start menu", 0x50A0E0},         {"Startup programs", 0x4060F0},    {"Shared programs", 0x90B040},
    {"Software locations", 0xA0A020}, {"Add/remove programs", 0x6070B0}, {"Windows fonts", 0xD06060},
    {"Help and resources", 0x40C0A0}, {"Sounds and events", 0xE09040},   {"Recent files", 0x9060D0},
    {"Device drivers", 0x507030},     {"Windows services", 0x305090},    {"Virtual devices", 0x806040},
    {"Uninstall cache", 0xA050A0},    {"Program names cache", 0x60A0C0},
};
}  // namespace

std::string CategoryCaption(engine::TScanType t) {
  return t < engine::kScanTypeCount ? kCategories[t].Caption : engine::ScanTypeName(t);
}

// The type is read only if the name was recognised.
std::string CategoryCaption(const std::string& valueName) {
  engine::TScanType t;
  return engine::ScanTypeFromName(valueName, t) ? CategoryCaption(t) : valueName;
}

uint32_t CategoryColor(engine::TScanType t) { return t < engine::kScanTypeCount ? kCategories[t].Color : 0x808080; }

}  // namespace desk
