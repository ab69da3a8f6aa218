// Shared pieces of the image button and skin file tests: solid PNG pictures, a shown form, and the
// colour of a form surface pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/PngCodec.h"
#include "ui/drawing/PngImage.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace controls::testing {

// A w x h picture of one 0xAARRGGBB pixel value.
inline std::unique_ptr<platform::TPNGObject> SolidPng(int w, int h, uint32_t argb) {
  auto png = std::make_unique<platform::TPNGObject>();
  png->LoadFromData(platform::EncodePng(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb), true), "test");
  return png;
}

// The bytes of such a picture, for writing picture files.
inline std::string SolidPngBytes(int w, int h, uint32_t argb) {
  return platform::EncodePng(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb), true);
}

// A shown 300 x 120 form of a plain colour, freed (with its controls) at the end of the test.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application().Reset();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetName("MainForm");
    form->SetBounds(0, 0, 300, 120);
    form->SetColor(platform::clWhite);
  }
  void TearDown() override {
    form.reset();
    platform::Application().Reset();
  }
  void Show() {
    form->ShowForm();
    platform::Application().ProcessMessages();
  }
  // The colour at a form point after the pending paints.
  platform::TColor At(int x, int y) {
    platform::Application().ProcessMessages();
    return form->Surface()->Pixel(x, y);
  }
  std::unique_ptr<platform::TForm> form;
};

}  // namespace controls::testing
