// The pie's slices and their collection.
#include "controls/GlassPieItems.h"

#include <cstdio>
#include <string>

#include "controls/GlassPieControl.h"
#include "platform/Exception.h"
#include "ui/vcl/Streaming.h"

namespace controls {

using namespace platform;

// Holds the slices' data and reports their changes. A setter that really changes a slice calls
// Changed, and the collection's Update passes the news to whoever set FOnUpdate. The side colour
// is always derived from the main one by halving each channel, rounding down, so 255 gives 127.
TColor HalfColor(TColor color) {
  const auto c = static_cast<uint32_t>(ColorToRGB(color));
  return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
}

void TFanShapedItem::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  FDarkColor = HalfColor(value);
  Changed(true);
}

void TFanShapedItem::SetPercent(double value) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  if (!(value > 0 && value < 100)) {
    // Fixed notation with two decimals, as the platform's "%f" gives it.
    char text[64];
    // The size limit cuts the text of a huge value such as 1e300, which would need over 300
    // digits.
    std::snprintf(text, sizeof text, "Percent error: %.2f", value);
    throw Exception(text);
  }
  if (value == FPercent) return;
  FPercent = value;
  Changed(true);
}

void TFanShapedItem::Assign(const TPersistent* source) {
  // The fields are copied directly, giving one change notice instead of two and letting a new
  // slice's percent of 0 through, which SetPercent would refuse.
  if (auto other = dynamic_cast<const TFanShapedItem*>(source)) {
    FColor = other->FColor;
    FDarkColor = other->FDarkColor;
    FPercent = other->FPercent;
    Changed(true);
    return;
  }
  TCollectionItem::Assign(source);
}

void TFanShapedItem::DefineProperties(TPropertyList& list) {
  TCollectionItem::DefineProperties(list);
  list.AddColor(
      "Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, clGreen);
  // Reading goes through SetPercent, so a streamed value outside the range raises its exception.
  list.AddDouble(
      "Percent", [this] { return FPercent; }, [this](double v) { SetPercent(v); }, std::nullopt);
}

TFanShapedCollection::TFanShapedCollection(TGlassPie* owner)
    : TCollection(CollectionItemClassOf<TFanShapedItem>()), FOwner(owner) {}

// The cast holds because the constructor gave the base collection TFanShapedItem as its item
// class.
TFanShapedItem* TFanShapedCollection::Add() { return static_cast<TFanShapedItem*>(TCollection::Add()); }

TFanShapedItem* TFanShapedCollection::GetItem(int index) const {
  return static_cast<TFanShapedItem*>(TCollection::Items(index));
}

void TFanShapedCollection::SetItem(int index, const TFanShapedItem* value) { TCollection::SetItems(index, value); }

TPersistent* TFanShapedCollection::GetOwner() const { return FOwner; }

void TFanShapedCollection::Update(TCollectionItem*) {
  if (FOnUpdate) FOnUpdate(this);
}

}  // namespace controls
