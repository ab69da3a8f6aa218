// The skinnable image control: its picture name and how it is streamed.
#include <gtest/gtest.h>

#include "controls/ImageButtonImage.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"

namespace controls {
namespace {

using namespace platform;

TEST(ImageButtonImageTest, ImageNameIsStoredAndStreamed) {
  Application().Reset();
  TForm form(nullptr);
  form.SetName("MainForm");
  auto* image = new TQORImage(&form);
  image->SetName("Logo");
  image->SetParent(&form);
  EXPECT_EQ(image->ImageName(), "");
  // An empty name is the default and leaves no line in the text, so forms without a picture name
  // stay unchanged when written.
  EXPECT_EQ(WriteComponent(*image).find("ImageName"), std::string::npos);
  image->SetImageName("Images\\logo.png");
  EXPECT_EQ(image->ImageName(), "Images\\logo.png");
  const std::string text = WriteComponent(form);
  EXPECT_NE(text.find("ImageName = 'Images\\logo.png'"), std::string::npos) << text;

  TForm other(nullptr);
  // The reading form already holds a control with the streamed name, and the value must arrive in
  // that very object. It starts with an empty ImageName, so the final check can pass only through
  // the text.
  auto* copy = new TQORImage(&other);
  copy->SetName("Logo");
  ReadComponent(other, text, "form.dfm");
  EXPECT_EQ(copy->ImageName(), "Images\\logo.png");
  Application().Reset();
}

}  // namespace
}  // namespace controls
