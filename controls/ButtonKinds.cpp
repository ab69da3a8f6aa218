// The kind table and the cached kind glyphs.
#include "controls/ButtonKinds.h"

#include <array>
#include <memory>

#include "controls/GlyphResources.h"

namespace controls {

using namespace platform;

namespace {

// Keeps the fixed properties of the button kinds in one table and hands out their glyph strips. A
// kind's value is used directly as its row number, so the rows must stand in enumerator order.
// KindGlyph reads the resource name from the same row and keeps the loaded bitmap under the same
// number.
constexpr TQORKindInfo kKinds[] = {
    {"bkCustom", nullptr, nullptr, mrNone},
    {"bkOK", "OK", "DAKBBOK", mrOk},
    {"bkCancel", "Cancel", "DAKBBCANCEL", mrCancel},
    {"bkHelp", "&Help", "DAKBBHELP", mrNone},
    {"bkYes", "&Yes", "DAKBBYES", mrYes},
    {"bkNo", "&No", "DAKBBNO", mrNo},
    {"bkClose", "&Close", "DAKBBCLOSE", mrNone},
    {"bkAbort", "Abort", "DAKBBABORT", mrAbort},
    {"bkRetry", "&Retry", "DAKBBRETRY", mrRetry},
    {"bkIgnore", "&Ignore", "DAKBBIGNORE", mrIgnore},
    {"bkAll", "&All", "DAKBBALL", mrAll},
    {"bkDropDown", nullptr, nullptr, mrNone},
    {"bkDropDownButton", nullptr, nullptr, mrNone},
};
// Ties the row count to the last enumerator: bkDropDownButton is 12, so 13 rows. Two swapped rows
// would still compile.
static_assert(std::size(kKinds) == bkDropDownButton + 1);

}  // namespace

const TQORKindInfo& KindInfo(TQORBtnKind kind) { return kKinds[kind]; }

// Relies on the standard kinds being declared without a gap from bkOK to bkAll.
bool IsStandardKind(TQORBtnKind kind) { return kind >= bkOK && kind <= bkAll; }

// The static array owns the bitmaps, so callers must not delete the result.
const TBitmap* KindGlyph(TQORBtnKind kind) {
  static std::array<std::unique_ptr<TBitmap>, std::size(kKinds)> glyphs;
  if (!kKinds[kind].Resource) return nullptr;
  std::unique_ptr<TBitmap>& glyph = glyphs[kind];
  if (!glyph) {
    // Runs again at the first load of each further kind, not once per program.
    RegisterGlyphResources();
    glyph = std::make_unique<TBitmap>();
    glyph->LoadFromResourceName(kKinds[kind].Resource);
  }
  return glyph.get();
}

}  // namespace controls
