// The message box made of the framework's controls: the buttons its flags ask for, the default one, the keys
// and clicks that answer it, and a long text that scrolls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/vcl/Application.h"
#include "ui/vcl/InputDriver.h"
#include "ui/vcl/MessageForm.h"
#include "ui/vcl/MessageText.h"
#include "ui/vcl/StdCtrls.h"
#include "ui/vcl/SystemMetrics.h"

namespace platform {
namespace {

class MessageFormTest : public ::testing::Test {
 protected:
  void SetUp() override { Application().Reset(); }
  void TearDown() override { Application().Reset(); }

  // Shows the box through the application, as a live display does; input runs once the box is up.
  int Show(const std::string& text, uint32_t flags, const std::function<void(TMessageForm&, TInputDriver&)>& input) {
    Application().MessageBoxHandler = [](const std::string& t, const std::string& c, uint32_t f) {
      return ShowMessageForm(t, c, f);
    };
    Application().ModalLoop = [&](TCustomForm& form) {
      auto* box = dynamic_cast<TMessageForm*>(&form);
      ASSERT_NE(box, nullptr);
      shown = true;
      for (TButton* b : box->Buttons()) captions.push_back(b->Caption());
      defaultCaption = box->DefaultButton()->Caption();
      focused = box->ActiveControl() == box->DefaultButton();
      Application().ProcessMessages();
      TInputDriver driver(form);
      input(*box, driver);
    };
    return Application().MessageBox(text, "Box", flags);
  }

  bool shown = false;
  std::vector<std::string> captions;
  std::string defaultCaption;
  bool focused = false;
};

TEST_F(MessageFormTest, TheFlagsChooseTheButtonsTheDefaultAndWhatEachKeyAnswers) {
  struct Case {
    uint32_t Flags;
    std::vector<std::string> Captions;
    std::string Default;
    uint16_t Key;  // pressed, or 0
    char Alt;      // typed with Alt, or 0
    int Answer;
  };
  const Case cases[] = {
      {MB_OK, {"&OK"}, "&OK", VK_RETURN, 0, IDOK},
      {MB_OK, {"&OK"}, "&OK", VK_ESCAPE, 0, IDOK},
      {MB_OKCANCEL | MB_ICONWARNING, {"&OK", "&Cancel"}, "&OK", VK_RETURN, 0, IDOK},
      {MB_OKCANCEL | MB_ICONWARNING, {"&OK", "&Cancel"}, "&OK", VK_ESCAPE, 0, IDCANCEL},
      {MB_OKCANCEL, {"&OK", "&Cancel"}, "&OK", 0, 'c', IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {"&OK", "&Cancel"}, "&Cancel", VK_RETURN, 0, IDCANCEL},
      {MB_YESNO, {"&Yes", "&No"}, "&Yes", VK_RETURN, 0, IDYES},
      {MB_YESNO, {"&Yes", "&No"}, "&Yes", 0, 'N', IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {"&Yes", "&No"}, "&No", VK_RETURN, 0, IDNO},
      {MB_YESNO, {"&Yes", "&No"}, "&Yes", 0, 'y', IDYES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.Flags) + " key " + std::to_string(c.Key) + " alt " +
                 std::string(1, c.Alt ? c.Alt : '-'));
    SetUp();
    shown = false;
    captions.clear();
    const int answer = Show("Repair now?", c.Flags, [&](TMessageForm&, TInputDriver& in) {
      if (c.Key) in.PressKey(c.Key);
      if (c.Alt) in.SysChar(c.Alt);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(captions, c.Captions);
    EXPECT_EQ(defaultCaption, c.Default);
    EXPECT_TRUE(focused);
    EXPECT_EQ(answer, c.Answer);
    ASSERT_EQ(Application().MessageBoxes.size(), 1u);
    EXPECT_EQ(Application().MessageBoxes[0].Flags, c.Flags);
  }
}

TEST_F(MessageFormTest, AClickAnswersWithItsButtonAndABoxClosedOtherwiseDeclines) {
  // The second button clicked with the pointer.
  EXPECT_EQ(Show("Put back?", MB_OKCANCEL,
                 [](TMessageForm& box, TInputDriver& in) {
                   const TButton* b = box.Buttons()[1];
                   in.Click(b->Left() + b->Width() / 2, b->Top() + b->Height() / 2);
                 }),
            IDCANCEL);
  // Escape does nothing to a Yes/No box; one closed from outside answers No, one with Cancel answers Cancel.
  struct Case {
    uint32_t Flags;
    int Answer;
  } cases[] = {{MB_YESNO, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_OK, IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Flags);
    bool stayed = false;
    EXPECT_EQ(Show("Remove?", c.Flags,
                   [&](TMessageForm& box, TInputDriver& in) {
                     if (c.Flags == MB_YESNO) {
                       in.PressKey(VK_ESCAPE);
                       stayed = box.ModalResult() == mrNone;
                     }
                     box.Close();
                   }),
              c.Answer);
    if (c.Flags == MB_YESNO) {
      EXPECT_TRUE(stayed);
    }
  }
}

TEST_F(MessageFormTest, ALongTextWrapsScrollsAndKeepsTheBoxOnTheScreen) {
  std::string listing;
  for (int i = 0; i < 200; ++i)
    listing += "would remove HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{" + std::to_string(i) + "}\n";
  const std::string longLine(600, 'x');
  Show(listing + "Repair now?", MB_OKCANCEL, [&](TMessageForm& box, TInputDriver& in) {
    TMessageText& text = box.Text();
    EXPECT_LE(box.Height(), Screen().Height);
    EXPECT_GT(text.TextHeight(), text.Height());
    const int max = text.MaxScrollTop();
    ASSERT_GT(max, 0);
    // The keys reach the text once it has the focus; the wheel reaches it under the pointer.
    in.Click(text.Left() + 20, text.Top() + 20);
    EXPECT_EQ(box.ActiveControl(), &text);
    in.PressKey(VK_DOWN);
    const int line = text.ScrollTop();
    EXPECT_GT(line, 0);
    in.PressKey(VK_NEXT);
    EXPECT_GT(text.ScrollTop(), line);
    in.PressKey(VK_END);
    EXPECT_EQ(text.ScrollTop(), max);
    in.Wheel(120);
    EXPECT_LT(text.ScrollTop(), max);
    in.PressKey(VK_HOME);
    EXPECT_EQ(text.ScrollTop(), 0);
    in.Wheel(-120 * 200);
    EXPECT_EQ(text.ScrollTop(), max);
    in.PressKey(VK_ESCAPE);
  });
  // A line wider than the box is broken at the width, so the box stays as wide.
  Show(longLine, MB_OK, [&](TMessageForm& box, TInputDriver& in) {
    EXPECT_LE(box.Text().Width() + 24, box.Width());
    EXPECT_EQ(box.Text().MaxScrollTop(), 0);
    in.PressKey(VK_RETURN);
  });
}

}  // namespace
}  // namespace platform
