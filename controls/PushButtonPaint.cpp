// The push button's painting: frame, plain or gradient face, glyph and caption, focus rectangle and the
// drop-down arrow, in the 3D, flat and ultra-flat styles. The platform has no theme service, so every
// button is drawn on the canvas.
#include "controls/ColorHelpers.h"
#include "controls/Gradient.h"
#include "controls/PushButton.h"

namespace controls {

using namespace platform;

namespace {

void Shrink(TRect& r, int n) { InflateRect(r, -n, -n); }

// The colours one paint works with, fallbacks resolved.
struct TPaintColours {
  TColor Face, Border, Hot, HotText, Down, DownText, LightEdge, DarkEdge, GradFace, GradDown, GradHot;
};

TPaintColours ResolveColours(const TQOROptions& o, TColor fontColour) {
  TPaintColours c;
  c.Face = Fallback(o.ButtonColor(), clBtnFace);
  c.Border = Fallback(o.BorderColor(), clWindowFrame);
  if (o.HighlightTrack() || o.HighlightOnFocused()) {
    c.Hot = Fallback(o.HighlightColor(), o.LightButtonColor());
    c.HotText = Fallback(o.HighlightTextColor(), fontColour);
  } else {
    c.Hot = c.Face;
    c.HotText = fontColour;
  }
  c.Down = Fallback(o.DownColor(), o.DarkButtonColor());
  c.DownText = Fallback(o.DownTextColor(), o.LightButtonColor());
  const bool systemFace = c.Face == clBtnFace;
  c.LightEdge = systemFace ? clBtnHighlight : o.LightButtonColor();
  c.DarkEdge = systemFace ? clBtnShadow : o.DarkButtonColor();
  auto twiceLighter = [](TColor colour) { return GetLightenColor(GetLightenColor(colour, 100), 100); };
  c.GradFace = Fallback(o.GradStartColor(), twiceLighter(c.Face));
  c.GradDown = Fallback(o.GradStartDownColor(), twiceLighter(c.Down));
  c.GradHot = Fallback(o.GradStartHighlightColor(), twiceLighter(c.Hot));
  return c;
}

void Gradient(TCanvas& canvas, TRect r, int shrink, TColor top, TColor bottom) {
  Shrink(r, shrink);
  DrawGradientColor(canvas, r, top, bottom, true);
}

}  // namespace

void TQORButton::DrawItem(const TDrawItemStruct& item) {
  TCanvas& canvas = *FDrawCanvas;
  canvas.SetHandle(item.hDC);
  const TRect client = ClientRect();
  TRect R = client;
  canvas.SetFont(Font());

  const TQOROptions& o = *FQOROptions;
  const TQORBtnKind kind = GetKind();
  const bool split = kind == bkDropDownButton;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool pressed = kind == bkDropDown ? FMenuOpen : !FArrowPressed && selected;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool enabled = Enabled();
  const TButtonState state = !enabled ? bsDisabled : pressed && !FArrowPressed ? bsDown : bsUp;
  const TPaintColours c = ResolveColours(o, Font().Color());
  const bool hotLook = (o.HighlightTrack() && FMouseInControl) || (o.HighlightOnFocused() && FIsActive);
  const TQORStyle style = o.Style();
  const bool flat = style == hlsFlat, ultraFlat = style == hlsUltraFlat;
  const bool extraBorder = !ultraFlat && o.AlwaysShowBorder();
  const bool gradient = o.Gradient();
  TPen& pen = canvas.Pen();
  TBrush& brush = canvas.Brush();

  // The arrow part of a split button, and the caption area left of it.
  auto splitArrowPart = [&](TRect& r, int captionExtra) {
    TRect a = Rect(r.Right - FArrowWidth, r.Top, r.Right, r.Bottom);
    r.Right = a.Left + captionExtra + (extraBorder ? 1 : 0);
    return a;
  };
  TRect A;
  if (split) A = splitArrowPart(R, style == hls3D ? 1 : 2);

  // Outer border.
  if (FIsActive || focused || extraBorder) {
    pen.SetColor(c.Border);
    pen.SetWidth(1);
    brush.SetColor(c.Face);
    brush.SetStyle(bsClear);
    canvas.Rectangle(R);
    Shrink(R, 1);
    if (split) {
      canvas.Rectangle(A);
      Shrink(A, 1);
    }
  }

  // The arrow part while its menu is open.
  if (split && FMenuOpen) {
    if (flat) {
      Frame3D(canvas, A, c.DarkEdge, c.LightEdge, 1);
      pen.SetColor(c.Down);
    } else {
      pen.SetColor(o.LightBorderColor());
    }
    brush.SetColor(c.Down);
    pen.SetWidth(1);
    canvas.Rectangle(A);
    if (!flat) Shrink(A, 1);
    if (gradient) Gradient(canvas, A, 0, c.Down, c.GradDown);
  }

  if (pressed) {
    if (flat) {
      Frame3D(canvas, R, c.DarkEdge, c.LightEdge, 1);
      if (split) Frame3D(canvas, A, c.DarkEdge, c.LightEdge, 1);
      pen.SetColor(c.Down);
    } else {
      pen.SetColor(o.LightBorderColor());
    }
    brush.SetColor(c.Down);
    pen.SetWidth(1);
    canvas.Rectangle(R);
    if (!flat) Shrink(R, 1);
    if (gradient) Gradient(canvas, R, 0, c.Down, c.GradDown);
    if (split) {
      canvas.Rectangle(A);
      if (!flat) Shrink(A, 1);
      if (gradient) Gradient(canvas, A, 0, c.Down, c.GradDown);
    }
  } else {
    const bool arrowIdle = split && !FMenuOpen;
    switch (style) {
      case hls3D: {
        const TColor L = GetLightenColor(c.Face, 25), D = GetDarkenColor(c.DarkEdge, 100);
        Frame3D(canvas, R, c.LightEdge, D, 1);
        Frame3D(canvas, R, L, c.DarkEdge, 1);
        if (arrowIdle) {
          Frame3D(canvas, A, L, D, 1);
          Frame3D(canvas, A, c.LightEdge, c.DarkEdge, 1);
        }
        break;
      }
      case hlsFlat:
        Frame3D(canvas, R, c.LightEdge, c.DarkEdge, 1);
        if (arrowIdle) Frame3D(canvas, A, c.LightEdge, c.DarkEdge, 1);
        break;
      case hlsUltraFlat:
        Frame3D(canvas, R, c.Border, c.Border, 1);
        if (!FIsActive && !focused) InflateRect(R, 1, 1);
        if (arrowIdle) {
          Frame3D(canvas, A, c.Border, c.Border, 1);
          if (!FIsActive && !focused) InflateRect(A, 1, 1);
        }
        break;
    }

    TColor start;
    if ((split && FMenuOpen) || !(o.HighlightTrack() || o.HighlightOnFocused())) {
      pen.SetColor(ultraFlat ? (split && FMenuOpen ? c.Face : c.Border) : c.Face);
      brush.SetColor(c.Face);
      start = c.GradFace;
    } else if (FMouseInControl || (o.HighlightOnFocused() && FIsActive)) {
      pen.SetColor(FIsActive || focused ? c.Hot : ultraFlat ? c.Border : c.Hot);
      brush.SetColor(c.Hot);
      start = c.GradHot;
    } else {
      pen.SetColor(ultraFlat ? c.Border : c.Face);
      brush.SetColor(c.Face);
      start = c.GradFace;
    }
    const TColor end = brush.Color();
    const bool fill = gradient && enabled;
    pen.SetWidth(1);
    if (arrowIdle) {
      canvas.Rectangle(A);
      if (fill) Gradient(canvas, A, ultraFlat ? 1 : 0, start, end);
      if (FIsActive) {
        canvas.Rectangle(R);
        if (fill) Gradient(canvas, R, ultraFlat ? 1 : 0, start, end);
      } else {
        const bool whole = style == hls3D || (flat && o.AlwaysShowBorder());
        canvas.Rectangle(whole ? R : Rect(R.Left, R.Top, R.Right - 1, R.Bottom));
        if (fill) {
          TRect g = R;
          if (ultraFlat) Shrink(g, 1);
          if (!whole) --g.Right;
          Gradient(canvas, g, 0, start, end);
        }
      }
      Shrink(A, 1);
    } else {
      canvas.Rectangle(R);
      if (fill) Gradient(canvas, R, ultraFlat && !(split && FMenuOpen) && !FIsActive && !focused ? 1 : 0, start, end);
    }
    Shrink(R, 1);
  }

  // The active button's content keeps clear of its border.
  if (FIsActive) {
    R = client;
    if (split) A = splitArrowPart(R, style == hls3D && !o.AlwaysShowBorder() ? 1 : 2);
    Shrink(R, 1);
  }

  canvas.SetFont(Font());
  if ((!split || !FMenuOpen) && (pressed || hotLook)) {
    if (pressed) {
      OffsetRect(R, 1, 1);
      canvas.Font().SetColor(c.DownText);
    } else {
      canvas.Font().SetColor(c.HotText);
    }
  }

  FButtonGlyph->SetFaceColor(c.Face);
  FButtonGlyph->DrawWithCaption(canvas, R, {0, 0}, Caption(), FLayout, FMargin, FSpacing, state,
                                o.HighlightTrack() || pressed || o.HighlightOnFocused(), DrawTextBiDiModeFlags(0),
                                WordWrap(), o.DarkButtonColor(), o.DarkButtonColor(), o.LightButtonColor());

  if ((!split || !FMenuOpen) && FIsActive && focused) {
    R = client;
    if (split) A = splitArrowPart(R, style == hls3D ? 1 : 2);
    Shrink(R, style == hls3D ? 4 : 3);
    pen.SetColor(c.Border);
    brush.SetColor(pressed ? c.Down : hotLook ? c.Hot : c.Face);
    canvas.DrawFocusRect(R);
  }

  if (kind == bkDropDown || split) DrawArrow(client, pressed, hotLook, c.DownText, c.HotText);
  canvas.SetHandle(nullptr);
}

void TQORButton::DrawArrow(const TRect& client, bool pressed, bool hotLook, TColor downText, TColor hotText) {
  TCanvas& canvas = *FDrawCanvas;
  TRect a = Rect(client.Right - FArrowWidth, client.Top, client.Right, client.Bottom);
  Shrink(a, 1);
  const int w = a.Width() / 2, h = a.Height() / 2, q = w / 2;
  a.Bottom = a.Bottom - (q + h) + 1;
  a.Left += q;
  a.Right -= q;
  TColor colour = Font().Color();
  if (!Enabled())
    colour = FQOROptions->DarkButtonColor();
  else if (pressed || hotLook || FMenuOpen)
    colour = pressed || FMenuOpen ? downText : hotText;
  canvas.Pen().SetColor(colour);
  canvas.Pen().SetWidth(1);
  if (pressed) OffsetRect(a, 1, 1);
  // Each row two pixels narrower and one lower: a downward triangle.
  for (; a.Right >= a.Left; ++a.Left, --a.Right, ++a.Bottom) {
    canvas.MoveTo(a.Left, a.Bottom);
    canvas.LineTo(a.Right, a.Bottom);
  }
}

}  // namespace controls
