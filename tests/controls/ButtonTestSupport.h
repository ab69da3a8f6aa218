// A shown form for the button tests, with a plain button first in tab order that holds the focus, so
// that the buttons under test start idle; pixels are read from the form's surface.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ui/drawing/Bitmap.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/StdCtrls.h"

namespace controls::testing {

class ButtonFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application().Reset();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetBounds(0, 0, 320, 240);
    holder = new platform::TButton(form.get());
    holder->SetParent(form.get());
    holder->SetBounds(0, 200, 40, 20);
  }
  void TearDown() override {
    input.reset();
    form.reset();
    platform::Application().Reset();
  }
  template <class T>
  T* Add(int left, int top, int width, int height) {
    auto* control = new T(form.get());
    control->SetParent(form.get());
    control->SetBounds(left, top, width, height);
    return control;
  }
  void Show() {
    form->ShowForm();
    platform::Application().ProcessMessages();
    input = std::make_unique<platform::TInputDriver>(*form);
  }
  platform::TColor At(int x, int y) const { return form->Surface()->Pixel(x, y); }
  // Copies a part of the surface, to look at or to compose into a sheet.
  std::unique_ptr<platform::TBitmap> Snapshot(const platform::TRect& r) const {
    auto out = std::make_unique<platform::TBitmap>(r.Width(), r.Height());
    out->Canvas().CopyRect(platform::Rect(0, 0, r.Width(), r.Height()), form->Surface()->Canvas(), r);
    return out;
  }
  std::unique_ptr<platform::TForm> form;
  platform::TButton* holder = nullptr;
  std::unique_ptr<platform::TInputDriver> input;
};

// The folder in the build tree where the tests leave pictures to be looked at.
inline std::filesystem::path PictureFolder() {
  auto dir = std::filesystem::path(REGSWEEP_BINARY_DIR) / "pictures" / "buttons";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace controls::testing
