// Pop-up menus: TMenuItem (caption, visibility, enabling, check mark, click, owner-draw measuring, sub-
// items) and TPopupMenu (items, alignment, owner-drawn flag, reading order, Popup that returns when the
// menu has closed, through the application's host-replaceable pop-up loop).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/drawing/Canvas.h"
#include "ui/vcl/Component.h"
#include "ui/vcl/Controls.h"

namespace platform {

using TMenuMeasureItemEvent = std::function<void(TObject* sender, TCanvas& canvas, int& width, int& height)>;
using TMenuDrawItemEvent = std::function<void(TObject* sender, TCanvas& canvas, TRect rect, bool selected)>;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
  int HelpContext = 0;
  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;
  // Runs OnClick when the item is enabled.
  virtual void Click();

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
  TMenuItem* Parent() const { return FParent; }
  // Adds an item made elsewhere; the item becomes this item's child (and is freed with it when it has no
  // owner).
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);
  void Clear();

 private:
  std::vector<TMenuItem*> FItems;
  std::vector<std::unique_ptr<TMenuItem>> FOwned;
  TMenuItem* FParent = nullptr;
};

enum TPopupAlignment : uint8_t { paLeft, paRight, paCenter };

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;
  TMenuItem& Items() { return *FItems; }
  TPopupAlignment Alignment = paLeft;
  bool OwnerDraw = false;
  bool AutoPopup = true;
  TBiDiMode BiDiMode = bdLeftToRight;
  // Raises OnPopup, then runs the application's pop-up loop at the screen point; returns when the menu has
  // closed. The point and the number of pop-ups are kept for tests.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;
  TPoint PopupPoint;
  int PopupCount = 0;
  // The item the pop-up loop reports as chosen (its Click runs), or nullptr.
  void Choose(TMenuItem* item);

 private:
  std::unique_ptr<TMenuItem> FItems;
};

}  // namespace platform
