// Building a message box from its flags, and its modal run.
#include "ui/vcl/MessageForm.h"

#include <algorithm>

#include "ui/vcl/Application.h"
#include "ui/vcl/MessageText.h"
#include "ui/vcl/StdCtrls.h"
#include "ui/vcl/SystemMetrics.h"

namespace platform {

namespace {
constexpr int kMargin = 12, kTextWidth = 440, kMinTextHeight = 24, kMaxTextHeight = 360;
constexpr int kButtonWidth = 88, kButtonHeight = 26, kButtonGap = 8;

struct TBoxButton {
  const char* Caption;
  TModalResult Result;
};
// The buttons of each kind of box, left to right; the first is the default unless MB_DEFBUTTON2.
struct TBoxKind {
  uint32_t Type;
  std::vector<TBoxButton> Buttons;
};
const TBoxKind kKinds[] = {
    {MB_OK, {{"&OK", mrOk}}},
    {MB_OKCANCEL, {{"&OK", mrOk}, {"&Cancel", mrCancel}}},
    {MB_YESNO, {{"&Yes", mrYes}, {"&No", mrNo}}},
};

const TBoxKind& KindOf(uint32_t flags) {
  for (const TBoxKind& k : kKinds)
    if (k.Type == (flags & MB_TYPEMASK)) return k;
  return kKinds[0];
}
}  // namespace

TMessageForm::TMessageForm(TComponent* owner, const std::string& text, const std::string& caption, uint32_t flags)
    : TForm(owner), FFlags(flags) {
  SetName("MessageForm");
  SetCaption(caption);
  SetColor(clBtnFace);
  FText = new TMessageText(this);
  FText->SetParent(this);
  FText->SetName("MessageText");
  FText->SetBounds(kMargin, kMargin, kTextWidth, kMaxTextHeight);
  FText->SetText(text);
  // As tall as the text, up to a height past which it scrolls.
  const int textHeight = std::clamp(FText->TextHeight() + 8, kMinTextHeight, kMaxTextHeight);
  FText->SetBounds(kMargin, kMargin, kTextWidth, textHeight);

  const TBoxKind& kind = KindOf(flags);
  const int count = static_cast<int>(kind.Buttons.size());
  const int top = kMargin + textHeight + kMargin;
  int left = kMargin + kTextWidth - count * kButtonWidth - (count - 1) * kButtonGap;
  const size_t defaultIndex = (flags & MB_DEFBUTTON2) && count > 1 ? 1 : 0;
  for (const TBoxButton& button : kind.Buttons) {
    auto* b = new TButton(this);
    b->SetParent(this);
    b->SetCaption(button.Caption);
    b->SetModalResult(button.Result);
    b->SetBounds(left, top, kButtonWidth, kButtonHeight);
    // Escape answers Cancel; a box with OK alone answers OK to it.
    b->SetCancel(button.Result == mrCancel || count == 1);
    FButtons.push_back(b);
    left += kButtonWidth + kButtonGap;
  }
  FDefault = FButtons[defaultIndex];
  FDefault->SetDefault(true);
  SetActiveControl(FDefault);
  SetBounds(0, 0, kMargin + kTextWidth + kMargin, top + kButtonHeight + kMargin);
}

int TMessageForm::Answer() const {
  const TModalResult r = ModalResult();
  for (const TButton* b : FButtons)
    if (b->ModalResult() == r) return r;
  // Closed some other way: what Escape would answer, else the last button (Cancel, No).
  for (const TButton* b : FButtons)
    if (b->Cancel()) return b->ModalResult();
  return FButtons.back()->ModalResult();
}

int ShowMessageForm(const std::string& text, const std::string& caption, uint32_t flags) {
  TMessageForm form(nullptr, text, caption, flags);
  TApplication& app = Application();
  // Centred over the main form when it shows, else on the screen.
  TRect over{0, 0, Screen().Width, Screen().Height};
  if (app.MainForm && app.MainForm->Showing())
    over = {app.MainForm->Left(), app.MainForm->Top(), app.MainForm->Left() + app.MainForm->Width(),
            app.MainForm->Top() + app.MainForm->Height()};
  form.SetBounds(std::max(0, over.Left + (over.Width() - form.Width()) / 2),
                 std::max(0, over.Top + (over.Height() - form.Height()) / 2), form.Width(), form.Height());
  form.ShowModal();
  return form.Answer();
}

}  // namespace platform
