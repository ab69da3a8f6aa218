// The glass pie chart's slices: TFanShapedItem (colour, darker side colour, share in percent) and the
// collection of them that tells its chart when they change.
#pragma once

#include "ui/base/Colors.h"
#include "ui/vcl/Collection.h"

namespace controls {

class TGlassPie;

// Each channel of the colour as plain red, green and blue, halved.
platform::TColor HalfColor(platform::TColor color);

class TFanShapedItem : public platform::TCollectionItem {
 public:
  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor value);
  // The colour of the slice's side band.
  platform::TColor DarkColor() const { return FDarkColor; }
  double Percent() const { return FPercent; }
  // Raises "Percent error: <value>" unless 0 < value < 100; the old value stays.
  void SetPercent(double value);

  // Copies colour, side colour and percent of another slice.
  void Assign(const platform::TPersistent* source) override;
  void DefineProperties(platform::TPropertyList& list) override;

 private:
  platform::TColor FColor = platform::clGreen;
  platform::TColor FDarkColor = 0x004000;
  double FPercent = 0;
};

class TFanShapedCollection : public platform::TCollection {
 public:
  explicit TFanShapedCollection(TGlassPie* owner);

  TFanShapedItem* Add();
  TFanShapedItem* GetItem(int index) const;
  void SetItem(int index, const TFanShapedItem* value);
  TFanShapedItem* Items(int index) const { return GetItem(index); }
  platform::TPersistent* GetOwner() const override;

  platform::TNotifyEvent FOnUpdate;

 protected:
  void Update(platform::TCollectionItem* item) override;

 private:
  TGlassPie* FOwner;
};

}  // namespace controls
