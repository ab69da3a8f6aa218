// Menu items and the blocking pop-up.
#include "ui/vcl/Menus.h"

#include <algorithm>

#include "ui/vcl/Application.h"

namespace platform {

// Keeps a tree of menu items and runs a pop-up menu through a loop that the host supplies. FItems
// holds the children in order, while FOwned holds those added without an owner, which are freed
// with their parent. Add and Remove keep both lists and the parent pointer in step.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Cleared so that children freed later, by FOwned or elsewhere, do not call Remove on this item.
  for (TMenuItem* item : FItems) item->FParent = nullptr;
  if (FParent) FParent->Remove(this);
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

void TMenuItem::Add(TMenuItem* item) {
  if (!item) return;
  if (item->FParent) item->FParent->Remove(item);
  item->FParent = this;
  FItems.push_back(item);
  if (!item->Owner()) FOwned.emplace_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
  std::erase(FItems, item);
  if (item) item->FParent = nullptr;
  // Released, not deleted: after Remove the caller has the item, and Add can move it to another
  // parent.
  for (auto& owned : FOwned)
    if (owned.get() == item) owned.release();
  std::erase_if(FOwned, [](const std::unique_ptr<TMenuItem>& p) { return !p; });
}

void TMenuItem::Clear() {
  // A copy, because Remove erases from FItems during the loop.
  auto items = FItems;
  for (TMenuItem* item : items) {
    Remove(item);
    delete item;
  }
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
  PopupPoint = {x, y};
  ++PopupCount;
  if (OnPopup) OnPopup(this);
  // The menu takes the mouse, as on the window system: whoever held the capture loses it and is told.
  if (TControl* held = Application().Capture()) {
    Application().SetCapture(nullptr);
    held->Perform(WM_CAPTURECHANGED, 0, 0);
  }
  if (Application().PopupMenuLoop) Application().PopupMenuLoop(*this, PopupPoint);
}

void TPopupMenu::Choose(TMenuItem* item) {
  if (item) item->Click();
}

}  // namespace platform
