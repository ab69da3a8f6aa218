// The picture set of an image button: copies by index, names, the change event, assignment and streaming.
#include <gtest/gtest.h>

#include "ImageButtonTestSupport.h"
#include "controls/ImageButtonPictures.h"
#include "ui/vcl/Streaming.h"

namespace controls {
namespace {

using testing::SolidPng;

TEST(ImageButtonPicturesTest, NewSetHasFiveEmptyPicturesAndNoNames) {
  TQORPngObjects set;
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) {
    ASSERT_NE(set.Png(i), nullptr);
    EXPECT_TRUE(set.Png(i)->Empty());
    EXPECT_EQ(set.Name(i), "");
  }
  // An index outside 0 to 4 gives null instead of raising, so code that works with computed
  // indexes has to check the result.
  EXPECT_EQ(set.Png(-1), nullptr);
  EXPECT_EQ(set.Png(5), nullptr);
  // This order is a contract: the paint and button tests pass the bare numbers, such as 3 for the
  // up picture and 4 for the icon.
  EXPECT_EQ(set.Png(0), &set.Disabled());
  EXPECT_EQ(set.Png(1), &set.Down());
  EXPECT_EQ(set.Png(2), &set.Hot());
  EXPECT_EQ(set.Png(3), &set.Up());
  EXPECT_EQ(set.Png(4), &set.Icon());
}

TEST(ImageButtonPicturesTest, SetPngCopiesOrEmptiesTheIndexedPictureOnly) {
  TQORPngObjects set;
  auto red = SolidPng(4, 3, 0xFFFF0000);
  set.SetPng(3, red.get());
  red->Assign(nullptr);  // the set holds its own copy
  EXPECT_EQ(set.Up().Width(), 4);
  EXPECT_EQ(set.Up().PixelARGB(1, 1), 0xFFFF0000u);
  EXPECT_TRUE(set.Hot().Empty());

  // Null is a valid argument here and empties the slot. Assign on the whole set treats null
  // differently and throws.
  set.SetPng(3, nullptr);
  EXPECT_TRUE(set.Up().Empty());

  auto blue = SolidPng(2, 2, 0xFF0000FF);
  // These are the two indexes just beyond the valid range. Slot 3 was emptied above, so a blue
  // picture landing in any slot would show in the loop.
  set.SetPng(5, blue.get());
  set.SetPng(-1, blue.get());
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) EXPECT_TRUE(set.Png(i)->Empty()) << i;
}

TEST(ImageButtonPicturesTest, NamesByIndexAndByProperty) {
  TQORPngObjects set;
  // Names written by index are read through the property and the other way round, so both routes
  // must reach the same slot.
  set.SetName(0, "d.png");
  set.SetDownName("down.png");
  set.SetName(2, "hot.png");
  set.SetUpName("up.png");
  set.SetName(4, "icon.png");
  set.SetName(7, "ignored.png");
  EXPECT_EQ(set.DisabledName(), "d.png");
  EXPECT_EQ(set.Name(1), "down.png");
  EXPECT_EQ(set.HotName(), "hot.png");
  EXPECT_EQ(set.Name(3), "up.png");
  EXPECT_EQ(set.IconName(), "icon.png");
  EXPECT_EQ(set.Name(7), "");
}

TEST(ImageButtonPicturesTest, ChangedRaisesOnChangeWithTheSetAndNothingElseDoes) {
  TQORPngObjects set;
  std::vector<platform::TObject*> senders;
  set.OnChange = [&](platform::TObject* s) { senders.push_back(s); };
  auto red = SolidPng(1, 1, 0xFFFF0000);
  // Neither setter raises the event, so several pictures can be replaced with one notification.
  // Whoever edits the set has to call Changed afterwards.
  set.SetPng(0, red.get());
  set.SetName(0, "x");
  EXPECT_TRUE(senders.empty());
  platform::TObject other;
  // The handler receives the set itself as sender, whatever object is passed in.
  set.Changed(&other);
  EXPECT_EQ(senders, std::vector<platform::TObject*>{&set});
  TQORPngObjects quiet;
  quiet.Changed(nullptr);  // no handler: nothing happens
}

TEST(ImageButtonPicturesTest, AssignCopiesPicturesAndNamesButNotOnChange) {
  TQORPngObjects source;
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) {
    // Every picture gets its own width and blue value, for example width 3 and blue 80 for index
    // 2, so a copy into the wrong slot is noticed.
    auto p = SolidPng(i + 1, 2, 0xFF000000u | static_cast<uint32_t>(i * 40));
    source.SetPng(i, p.get());
    source.SetName(i, "Images\\p" + std::to_string(i) + ".png");
  }
  int sourceEvents = 0, destEvents = 0;
  source.OnChange = [&](platform::TObject*) { ++sourceEvents; };
  TQORPngObjects dest;
  dest.OnChange = [&](platform::TObject*) { ++destEvents; };
  dest.Assign(&source);
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) {
    EXPECT_EQ(dest.Png(i)->Width(), i + 1);
    EXPECT_EQ(dest.Png(i)->PixelARGB(0, 1), 0xFF000000u | static_cast<uint32_t>(i * 40));
    EXPECT_EQ(dest.Name(i), source.Name(i));
  }
  // The destination must keep its own handler after the copy. Had OnChange been copied too, this
  // call would count in sourceEvents instead.
  dest.Changed(&dest);
  EXPECT_EQ(destEvents, 1);
  EXPECT_EQ(sourceEvents, 0);

  // An empty source picture empties the destination's.
  TQORPngObjects empty;
  dest.Assign(&empty);
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) {
    EXPECT_TRUE(dest.Png(i)->Empty());
    EXPECT_EQ(dest.Name(i), "");
  }
}

TEST(ImageButtonPicturesTest, AssignRefusesOtherSources) {
  TQORPngObjects set;
  auto png = SolidPng(1, 1, 0xFFFFFFFF);
  EXPECT_THROW(set.Assign(png.get()), platform::EConvertError);
  // Null is refused like a foreign class and does not clear the set. To clear one, assign an empty
  // set, as the test above does.
  EXPECT_THROW(set.Assign(nullptr), platform::EConvertError);
}

TEST(ImageButtonPicturesTest, StreamsPicturesAndNamesAndSkipsEmptyOnes) {
  TQORPngObjects set;
  auto up = SolidPng(3, 2, 0x80112233);
  set.SetPng(3, up.get());
  set.SetUpName("Images\\up.png");
  platform::TPropertyList props = platform::PropertiesOf(set);
  std::vector<std::string> written;
  // A property is written when it has no default or when its text differs from the default. Only
  // the up picture and its name were set, so just these two remain.
  for (const auto& p : props.Items())
    if (!p.Default || p.Get() != *p.Default) written.push_back(p.Name);
  EXPECT_EQ(written, (std::vector<std::string>{"Up", "UpName"}));

  TQORPngObjects copy;
  platform::TPropertyList copyProps = platform::PropertiesOf(copy);
  // The text from Get must be valid input for Set. The half-transparent pixel 0x80112233 shows
  // that alpha and colour both survive the trip unrounded.
  for (const auto& p : props.Items()) copyProps.Find(p.Name)->Set(p.Get());
  EXPECT_EQ(copy.Up().Width(), 3);
  EXPECT_EQ(copy.Up().PixelARGB(2, 1), 0x80112233u);
  EXPECT_EQ(copy.UpName(), "Images\\up.png");
  EXPECT_TRUE(copy.Down().Empty());

  // Three stages of bad input: G is not a hexadecimal digit, ABC has an odd number of digits and
  // so no whole bytes, and 0011 decodes to two bytes that are not a picture.
  EXPECT_THROW(copyProps.Find("Down")->Set("'0G'"), platform::Exception);
  EXPECT_THROW(copyProps.Find("Down")->Set("'ABC'"), platform::Exception);
  EXPECT_THROW(copyProps.Find("Down")->Set("'0011'"), platform::EInputError);  // hexadecimal but no PNG
}

}  // namespace
}  // namespace controls
