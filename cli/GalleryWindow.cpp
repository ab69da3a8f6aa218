// The live gallery window: its controls, their places, the status line, and running it on a display.
#include "cli/GalleryWindow.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string_view>

#include "cli/GalleryDressing.h"
#include "controls/GlassPie.h"
#include "controls/GlyphResources.h"
#include "controls/MapPanel.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "platform/Exception.h"
#include "ui/display/MessageLoop.h"
#include "ui/display/sdl/OpenDisplay.h"
#include "ui/drawing/TextLayout.h"
#include "ui/vcl/Application.h"

namespace cli {

using namespace controls;
using namespace platform;

namespace {

// Builds a fixed arrangement of demonstration controls on a form and runs it until it is closed.
// The constructor makes the controls in a left and a right column and gives the clickable ones
// handlers that end in SetStatus, which stores the text and invalidates the strip where Paint
// draws it. Resizing goes through WMSize to LayOut, which moves only the glass pie.
// RunGalleryWindow opens the display, refuses a headless one nobody asked for, and then runs the
// message loop.
constexpr int kWidth = 980, kHeight = 680, kMargin = 16;
// Four push buttons end at 16 + 4 * 96 + 3 * 8 = 424, left of the right column at 462. Three rows
// start at 30, 64 and 98, so the last ends at 123, above the speed buttons' heading at 142.
constexpr int kPushWidth = 96, kPushHeight = 25, kPushGap = 8, kPushTop = 30, kRowStep = 34;
constexpr int kSpeedTop = 162, kSpeedWidth = 74, kSpeedHeight = 24;
constexpr int kImageTop = 226, kImageWidth = 220, kImageHeight = 34, kImageStep = 44;
constexpr int kRightColumn = 462, kMapTop = 30, kMapWidth = 500, kMapHeight = 300;
constexpr int kPieTop = 364, kStatusHeight = 28;
constexpr TColor kGradientFace = RGB(0x6C, 0x9C, 0xD0);

struct TStyleRow {
  TQORStyle Style;
  const char* Name;
};
constexpr TStyleRow kStyleRows[] = {{hls3D, "3D"}, {hlsFlat, "Flat"}, {hlsUltraFlat, "Ultra flat"}};

struct THeading {
  int Left, Top;
  const char* Text;
};
// Each heading stands 20 pixels above its group, so moving a group's top constant moves its
// heading too.
constexpr THeading kHeadings[] = {
    {kMargin, kPushTop - 20, "Push buttons: OK, gradient, drop-down, split"},
    {kMargin, kSpeedTop - 20, "Speed buttons: a latching group (Open has a menu)"},
    {kMargin, kImageTop - 20, "Image buttons: a group that latches"},
    {kRightColumn, kMapTop - 20, "Disk map: rest the mouse on a cell for the legend"},
    {kRightColumn, kPieTop - 20, "Glass pie: resize the window"},
};

// Drops each ampersand, so "S&plit" becomes "Split"; a doubled one, which stands for a literal
// ampersand, would vanish as well.
std::string WithoutPrefix(std::string_view caption) {
  std::string out(caption);
  std::erase(out, '&');
  return out;
}

}  // namespace

TGalleryWindow::TGalleryWindow() : TForm(nullptr) {
  // Comes before the LoadFromResourceName calls below, which find their glyphs by name.
  RegisterGlyphResources();
  SetCaption("regsweep control gallery");
  SetColor(clBtnFace);
  // Centres the window: a 1920 by 1080 screen gives left 470 and top 200. On a screen smaller than
  // the window the difference is negative, and zero keeps the top left corner in view.
  const int left = std::max(0, (Screen().Width - kWidth) / 2), top = std::max(0, (Screen().Height - kHeight) / 2);
  SetBounds(left, top, kWidth, kHeight);

  auto add = [this](auto* control, int x, int y, int w, int h) {
    control->SetParent(this);
    control->SetBounds(x, y, w, h);
    return control;
  };
  // The inner lambda holds its own copy of the text, because the string passed in is gone by the
  // time a click comes.
  auto report = [this](const std::string& what) { return [this, what](TObject*) { SetStatus("Clicked: " + what); }; };

  for (size_t row = 0; row < std::size(kStyleRows); ++row) {
    const TStyleRow& s = kStyleRows[row];
    const int y = kPushTop + static_cast<int>(row) * kRowStep;
    const struct {
      TQORBtnKind Kind;
      const char* Caption;
      bool Gradient;
    } buttons[] = {{bkOK, nullptr, false},
                   {bkCustom, "&Scan", true},
                   {bkDropDown, "&Menu", false},
                   {bkDropDownButton, "S&plit", false}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
      auto* b = add(new TQORButton(this), kMargin + static_cast<int>(i) * (kPushWidth + kPushGap), y, kPushWidth,
                    kPushHeight);
      // Numbers the buttons row by row from 0 to 11: the split button of the second row gets 1 * 4
      // + 3 = 7.
      b->TabOrder = static_cast<int>(row * std::size(buttons) + i);
      b->QOROptions().SetStyle(s.Style);
      b->SetKind(buttons[i].Kind);
      // Only the first row has accelerators, so that each letter names one button.
      if (buttons[i].Caption) b->SetCaption(row == 0 ? buttons[i].Caption : WithoutPrefix(buttons[i].Caption));
      if (buttons[i].Gradient) {
        b->QOROptions().SetButtonColor(kGradientFace);
        b->QOROptions().SetGradient(true);
      }
      // Read back from the button, since the OK button is given no caption here and its table
      // entry is null.
      const std::string name = std::string(s.Name) + " " + WithoutPrefix(b->Caption());
      if (buttons[i].Kind == bkDropDown || buttons[i].Kind == bkDropDownButton) b->SetDropDownMenu(MakeMenu(name));
      b->OnClick = report(name);
      PushButtons.push_back(b);
    }
  }

  TBitmap glyph, hot;
  glyph.LoadFromResourceName("DAKBBOK");
  hot.LoadFromResourceName("DAKBBRETRY");
  const char* speedCaptions[] = {"&Open", "Sa&ve", "P&rint"};
  for (int i = 0; i < 3; ++i) {
    auto* b = add(new TQORSpeedButton(this), kMargin + i * (kSpeedWidth + 6), kSpeedTop, kSpeedWidth, kSpeedHeight);
    b->SetCaption(speedCaptions[i]);
    b->SetGlyph(&glyph);
    b->SetHotGlyph(&hot);
    b->SetFlat(true);
    b->SetFlatStyle(bfsBorderless);
    // The first three buttons latch as group 1 and the two below as group 2, so pressing one in
    // either group leaves the other group alone.
    b->SetGroupIndex(1);
    b->OnClick = report(std::string("speed button ") + std::to_string(i + 1));
    SpeedButtons.push_back(b);
  }
  SpeedButtons[0]->SetDropDownMenu(MakeMenu("Open"));
  for (int i = 0; i < 2; ++i) {
    // Continues the row after three buttons plus a gap of 12: the lefts are 16 + 3 * 80 + 12 = 268
    // and 348.
    auto* b = add(new TQORSpeedButton(this), kMargin + (3 + i) * (kSpeedWidth + 6) + 12, kSpeedTop, kSpeedWidth,
                  kSpeedHeight);
    b->SetCaption(i == 0 ? "Left" : "Right");
    b->SetFlat(i == 0);
    b->SetGroupIndex(2);
    // Lets a click on the pressed button release it, so this pair may have neither down.
    b->SetAllowAllUp(true);
    b->OnClick = report(std::string("speed button ") + b->Caption());
    SpeedButtons.push_back(b);
  }

  const char* imageCaptions[] = {"Registry\nBroken entries", "Startup\nPrograms run at logon",
                                 "Fonts\nMissing font files"};
  for (int i = 0; i < 3; ++i) {
    auto* b = add(new TQORImageBtn(this), kMargin, kImageTop + i * kImageStep, kImageWidth, kImageHeight);
    DressImageButton(*b, imageCaptions[i], true);
    b->SetGroupIndex(1);
    b->Cursor = crHandPoint;
    // Reports just the first caption line, such as "Registry": the text before the line break.
    b->OnClick = report(std::string(imageCaptions[i]).substr(0, std::string(imageCaptions[i]).find('\n')));
    ImageButtons.push_back(b);
  }
  // Stands apart from the three above by 10 extra pixels, at 226 + 132 + 10 = 368, and is given no
  // group, as it is an action and not a choice.
  auto* repair = add(new TQORImageBtn(this), kMargin, kImageTop + 3 * kImageStep + 10, kImageWidth, kImageHeight);
  DressImageButton(*repair, "Repair\nwith a backup first", false);
  repair->SetAlignCenter(true);
  repair->SetCaptionSecondLineBold(true);
  repair->Cursor = crHandPoint;
  repair->OnClick = report("Repair");
  ImageButtons.push_back(repair);

  DiskMap = add(new TMapPanel(this), kRightColumn, kMapTop, kMapWidth, kMapHeight);
  SetDiskMapLegend(*DiskMap);
  FillDrive(*DiskMap);
  DiskMap->SetShowHint(true);
  DiskMap->Cursor = crCross;

  // The size given here lasts only until LayOut at the end of the constructor fits the pie to the
  // client area.
  GlassPie = add(new TGlassPie(this), kRightColumn, kPieTop, 200, 180);
  GlassPie->SetColor(clBtnFace);
  AddSlices(*GlassPie);
  LayOut();
}

TGalleryWindow::~TGalleryWindow() = default;

// The menu has no owner; FMenus keeps it for the window's life. The returned pointer stays good as
// FMenus grows, since only the unique_ptr moves, not the menu.
TPopupMenu* TGalleryWindow::MakeMenu(const std::string& name) {
  auto menu = std::make_unique<TPopupMenu>(nullptr);
  const char* captions[] = {"Scan &now", "Scan at &logon", "&Settings..."};
  for (int i = 0; i < 3; ++i) {
    auto* item = new TMenuItem(menu.get());
    item->Caption = captions[i];
    item->Checked = i == 1;
    // Copies the menu's name and the plain caption, giving a line such as: Chose "Scan now" from
    // 3D Menu.
    item->OnClick = [this, name, text = WithoutPrefix(captions[i])](TObject*) {
      SetStatus("Chose \"" + text + "\" from " + name);
    };
    menu->Items().Add(item);
  }
  FMenus.push_back(std::move(menu));
  return FMenus.back().get();
}

void TGalleryWindow::SetStatus(const std::string& text) {
  // The same text again needs no repaint.
  if (text == FStatus) return;
  FStatus = text;
  const TRect r = ClientRect();
  // Only the bottom strip is invalidated, over the full width, so a click does not repaint the
  // headings and controls.
  Application().InvalidateWindow(this, {0, r.Bottom - kStatusHeight, r.Right, r.Bottom});
}

void TGalleryWindow::LayOut() {
  // The form is sized before the pie is made, so a size message may arrive while the pointer is
  // still null.
  if (!GlassPie) return;
  const TRect r = ClientRect();
  // The pie takes what is left beside the margin and above the status line: a client area of 980
  // by 680 gives 502 by 280. The floor of 40 keeps the size positive in a very small window.
  const int w = std::max(40, r.Right - kMargin - kRightColumn);
  const int h = std::max(40, r.Bottom - kStatusHeight - 8 - kPieTop);
  GlassPie->SetBounds(kRightColumn, kPieTop, w, h);
}

void TGalleryWindow::WMSize(TMessage& m) {
  TForm::WMSize(m);
  LayOut();
  // The status line hangs from the bottom edge, so a resize must clear it from its old place as
  // well as draw it at the new one.
  Invalidate();
}

void TGalleryWindow::Paint() {
  TCanvas& c = Canvas();
  c.SetFont(Font());
  c.Font().SetStyle(fsBold);
  // Text is drawn without a filled box behind it, so the form's own colour shows through.
  c.Brush().SetStyle(bsClear);
  for (const THeading& h : kHeadings) c.TextOut(h.Left, h.Top, h.Text);
  c.Font().SetStyle(0);
  const TRect r = ClientRect();
  TRect status{kMargin, r.Bottom - kStatusHeight, r.Right - kMargin, r.Bottom};
  c.Pen().SetColor(clBtnShadow);
  c.MoveTo(kMargin, status.Top);
  c.LineTo(r.Right - kMargin, status.Top);
  const std::string text = FStatus.empty() ? "Point at a control, click it, or use Tab, Space, Enter and Alt with an "
                                             "underlined letter. Close the window to end."
                                           : FStatus;
  // DT_NOPREFIX shows an ampersand in the status as it is, and DT_VCENTER takes effect only
  // together with DT_SINGLELINE.
  DrawText(c.Handle(), text, status, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

TExitStatus RunGalleryWindow(std::ostream& out, std::ostream& err) {
  std::unique_ptr<TDisplay> display;
  try {
    display = OpenDisplay(true);
  } catch (const Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  const char* forced = std::getenv("REGSWEEP_DISPLAY");
  // A headless display has no one to close the window, so it is accepted only when the environment
  // variable asks for it by name.
  if (std::string_view(display->Name()) == "headless" && !(forced && std::string_view(forced) == "headless")) {
    err << "regsweep: gallery --window needs a window system (DISPLAY is not set); REGSWEEP_DISPLAY=headless "
           "runs it without one\n";
    return TExitStatus::Failed;
  }
  // Declared before the window, so it is destroyed after it.
  TDisplayLoops loops(*display);
  TGalleryWindow window;
  Application().MainForm = &window;
  window.ShowForm();
  // Flushed at once, because RunApplication does not return until the run ends.
  out << "the gallery window is open on the " << display->Name() << " display; close it to end\n" << std::flush;
  RunApplication(*display);
  // The window is a local; the application must not keep pointing at it after the return.
  Application().MainForm = nullptr;
  return TExitStatus::Success;
}

}  // namespace cli
