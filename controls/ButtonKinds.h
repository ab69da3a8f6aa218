// The push button's kinds: the standard ones (OK, Cancel, Help, ...) with their captions, glyph strips
// and modal results, and the custom and drop-down kinds that carry none.
#pragma once

#include <cstdint>
#include <string>

#include "ui/drawing/Bitmap.h"
#include "ui/vcl/Controls.h"

namespace controls {

enum TQORBtnKind : uint8_t {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll,
  bkDropDown,
  bkDropDownButton
};

struct TQORKindInfo {
  const char* Name;      // as streamed
  const char* Caption;   // nullptr for the kinds without one
  const char* Resource;  // the glyph strip, nullptr for none
  platform::TModalResult ModalResult;
};

const TQORKindInfo& KindInfo(TQORBtnKind kind);
// bkOK to bkAll.
bool IsStandardKind(TQORBtnKind kind);
// The kinds that make a button the Default or the Cancel button.
inline bool IsDefaultKind(TQORBtnKind kind) { return kind == bkOK || kind == bkYes; }
inline bool IsCancelKind(TQORBtnKind kind) { return kind == bkCancel || kind == bkNo; }
// The kind's glyph strip, loaded on first use and kept for the life of the program; nullptr for kinds
// without one.
const platform::TBitmap* KindGlyph(TQORBtnKind kind);

}  // namespace controls
