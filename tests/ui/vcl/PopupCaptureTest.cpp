// A pop-up menu takes the mouse: a push button pressed when a menu opens ends its press without a click.
#include <gtest/gtest.h>

#include <memory>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/Menus.h"
#include "ui/vcl/StdCtrls.h"

namespace platform {
namespace {

TEST(PopupCaptureTest, AMenuOpenedDuringAPressCancelsTheButtonsClick) {
  Application().Reset();
  {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 75, 25);
    TPopupMenu menu(nullptr);
    int clicks = 0, captureAtPopup = -1;
    button->OnClick = [&](TObject*) { ++clicks; };
    Application().PopupMenuLoop = [&](TPopupMenu&, TPoint) { captureAtPopup = Application().Capture() != nullptr; };
    form.ShowForm();
    TInputDriver in(form);
    in.MoveTo(20, 20);
    in.Press();
    EXPECT_TRUE(button->Pushed());
    menu.Popup(0, 0);
    EXPECT_EQ(captureAtPopup, 0);
    EXPECT_FALSE(button->Pushed());
    in.Release();
    EXPECT_EQ(clicks, 0);
    // Without a menu in between the press still clicks.
    in.Press();
    in.Release();
    EXPECT_EQ(clicks, 1);
  }
  Application().Reset();
}

}  // namespace
}  // namespace platform
