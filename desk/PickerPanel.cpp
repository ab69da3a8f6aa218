// Laying out, showing and answering a choice in the window.
#include "desk/PickerPanel.h"

#include "controls/QORButtons.h"
#include "ui/base/Colors.h"

namespace desk {

using namespace platform;
using controls::TQORButton;

namespace {
constexpr int kTitleHeight = 24, kButtonWidth = 150, kButtonHeight = 28, kGap = 8;
}  // namespace

TPickerPanel::TPickerPanel(TComponent* owner) : TPaintedPanel(owner) {
  SetColor(clBtnFace);
  FList = new TChoiceList(this);
  FList->SetParent(this);
  // Copies are called: an answer may set the next question's handlers.
  FList->OnChoose = [this](int line) {
    // The fallback is looked up at the moment of the choice, so handlers set after construction
    // count, and a host that sets only OnOk gets Enter and double clicks there too.
    const auto answer = OnChoose ? OnChoose : OnOk;
    if (answer) answer(line);
  };
  FList->OnCancel = [this] {
    if (const auto cancel = OnCancel) cancel();
  };
  FOk = new TQORButton(this);
  FOk->SetParent(this);
  FOk->SetName("PickerOkButton");
  FOk->OnClick = [this](TObject*) {
    if (const auto answer = OnOk) answer(FList->Selected());
  };
  FCancel = new TQORButton(this);
  FCancel->SetParent(this);
  FCancel->SetName("PickerCancelButton");
  FCancel->SetCaption("Cancel");
  FCancel->OnClick = [this](TObject*) {
    if (const auto cancel = OnCancel) cancel();
  };
  SetVisible(false);
}

// Works from the panel's size at the time of Ask. At 600 by 400 the list runs from 24 to 356, the
// buttons from 364 to 392, OK from 292 to 442 and Cancel from 450 to the right edge.
void TPickerPanel::Layout() {
  const int w = Width(), h = Height();
  FList->SetBounds(0, kTitleHeight, w, h - kTitleHeight - kButtonHeight - 2 * kGap);
  FOk->SetBounds(w - 2 * kButtonWidth - kGap, h - kButtonHeight - kGap, kButtonWidth, kButtonHeight);
  FCancel->SetBounds(w - kButtonWidth, h - kButtonHeight - kGap, kButtonWidth, kButtonHeight);
}

void TPickerPanel::SetTitle(const std::string& value) {
  if (value == FTitle) return;
  FTitle = value;
  Invalidate();
}

void TPickerPanel::Ask(const std::string& title, std::vector<TChoiceList::TLine> lines, const std::string& okCaption) {
  Layout();
  SetTitle(title);
  FOk->SetCaption(okCaption);
  FList->SetLines(std::move(lines));
  SetVisible(true);
  // A control can take the focus only once it is showing, hence after SetVisible; the test skips
  // the call where the list still cannot have it.
  if (FList->CanFocus()) FList->SetFocus();
}

// The handlers and lines stay as they are: a next question that does not set OnChoose would still
// run the old one.
void TPickerPanel::Done() { SetVisible(false); }

void TPickerPanel::Paint() {
  TCanvas& canvas = BeginPanelPaint();
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetStyle(fsBold);
  canvas.TextRect({4, 0, ClientWidth() - 4, kTitleHeight}, 4, 4, FTitle);
  canvas.Font().SetStyle(0);
}

}  // namespace desk
