// A shown form holding a disk map panel, and reading the panel's pixels off the form's surface.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/MapPanel.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace controls::testing {

class MapPanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application().Reset();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetBounds(100, 50, 700, 500);
    panel = new TMapPanel(form.get());
    panel->SetParent(form.get());
    panel->SetLeft(10);
    panel->SetTop(20);
  }
  void TearDown() override {
    form.reset();
    platform::Application().Reset();
  }
  void ShowAndPaint() {
    form->ShowForm();
    platform::Application().ProcessMessages();
  }
  // A pixel of the panel's window (border included) and of its client area.
  platform::TColor WindowPixel(int x, int y) const {
    return form->Surface()->Pixel(form->ClientOffset().X + panel->Left() + x,
                                  form->ClientOffset().Y + panel->Top() + y);
  }
  platform::TColor ClientPixel(int x, int y) const {
    return WindowPixel(panel->ClientOffset().X + x, panel->ClientOffset().Y + y);
  }
  // Renders go to the build tree, for looking at.
  static std::string RenderPath(const std::string& name) {
    const auto dir = std::filesystem::path(REGSWEEP_BINARY_DIR) / "renders";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  std::unique_ptr<platform::TForm> form;
  TMapPanel* panel = nullptr;
};

}  // namespace controls::testing
