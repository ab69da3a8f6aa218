// Enumerations and event types that the styled buttons and the host's edit, grid and calculator controls
// share; the buttons themselves use only TDAKBeforeDropDownMenu.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/com/Object.h"
#include "platform/text/Set.h"

namespace controls {

using platform::TObject;

enum TDAKEditStyle : uint8_t { esFlat, esStandard, esUltraFlat };
enum TDAKEditBtnKind : uint8_t { ebkDefault, ebkDropDown, ebkEllipsis, ebkGlyph };
enum TDAKEditListStyle : uint8_t { elsNormal, elsList };
enum TDAKColumnValue : uint8_t {
  cvColor,
  cvWidth,
  cvFont,
  cvAlignment,
  cvReadOnly,
  cvTitleColor,
  cvTitleCaption,
  cvTitleAlignment,
  cvTitleFont,
  cvImeMode,
  cvImeName
};
using TDAKColumnValues = platform::TSet<TDAKColumnValue>;
enum TDAKSortMark : uint8_t { smNone, smAscending, smDescending };
enum TDAKColumnEditStyle : uint8_t { esSimple, esEllipsis, esPickList, esDataList, esCalendar, esCalculator };
enum TDAKColumnButtonStyle : uint8_t {
  cbsNone,
  cbsEllipsis,
  cbsCombo,
  cbsLookup,
  cbsCheck,
  cbsCalendar,
  cbsCalculator
};
enum TDAKVertAlignment : uint8_t { taTopJustify, taBottomJustify, taVCenter };
enum TDAKCalcState : uint8_t { csFirst, csValid, csError };
enum TDAKLabelBorderStyle : uint8_t { lbsNone, lbsLine };
enum TDAKValueType : uint8_t { vtInteger, vtFloat };

using TDAKCloseUpEvent = std::function<void(TObject* sender, bool valueChanged)>;
using TDAKCalcExitEvent = std::function<void(TObject* sender, bool selected)>;
// Asked before a button's drop-down menu opens; clearing dropDown keeps it closed.
using TDAKBeforeDropDownMenu = std::function<void(TObject* sender, bool& dropDown)>;

}  // namespace controls
