// Pooled glyph lists: lowest free slot reused, lists shared by size and freed when empty, one cache per
// unit that lives while glyphs need it.
#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "controls/ButtonGlyph.h"
#include "controls/CaptionGlyph.h"
#include "controls/GlyphCache.h"
#include "controls/GlyphList.h"

namespace controls {
namespace {

using namespace platform;
using testing::SolidStrip;

TEST(GlyphListTest, DeletedSlotsAreReusedLowestFirst) {
  TDAKGlyphList list(4, 4);
  auto red = SolidStrip(4, {clRed}), blue = SolidStrip(4, {clBlue});
  EXPECT_EQ(list.AddMasked(*red, clDefault), 0);
  EXPECT_EQ(list.AddMasked(*red, clDefault), 1);
  EXPECT_EQ(list.AddMasked(*red, clDefault), 2);
  list.Delete(2);
  list.Delete(0);
  list.Delete(0);  // not in use any more: nothing
  list.Delete(7);  // never used: nothing
  EXPECT_EQ(list.UsedCount(), 1);
  EXPECT_EQ(list.AddMasked(*blue, clDefault), 0);
  EXPECT_EQ(list.AddMasked(*blue, clDefault), 2);
  EXPECT_EQ(list.Count(), 3);  // slots are never removed from the image list
  EXPECT_EQ(list.UsedCount(), 3);
  EXPECT_EQ(list.ImagePixel(0, 1, 1), clBlue);
  EXPECT_EQ(list.ImagePixel(1, 1, 1), clRed);
  // The olive bottom-left pixel is the image's own transparent colour.
  EXPECT_TRUE(list.Masked(0, 0, 3));
  EXPECT_FALSE(list.Masked(0, 1, 3));
}

TEST(GlyphListTest, CacheFindsTheNewestListOfASizeAndFreesOnlyEmptyOnes) {
  TDAKGlyphCache cache;
  EXPECT_TRUE(cache.Empty());
  TDAKGlyphList* a = cache.GetList(18, 18);
  TDAKGlyphList* b = cache.GetList(18, 16);
  EXPECT_NE(a, b);
  EXPECT_EQ(cache.GetList(18, 18), a);
  EXPECT_EQ(cache.Count(), 2);
  auto strip = SolidStrip(18, {clRed});
  a->AddMasked(*strip, clDefault);
  cache.ReturnList(a);  // still in use
  cache.ReturnList(nullptr);
  EXPECT_EQ(cache.Count(), 2);
  cache.ReturnList(b);
  EXPECT_EQ(cache.Count(), 1);
  a->Delete(0);
  cache.ReturnList(a);
  EXPECT_TRUE(cache.Empty());
}

TEST(GlyphListTest, GlyphsOfOneCellSizeShareAListThatGoesWithTheLastImage) {
  ASSERT_EQ(DAKGlyphCache(), nullptr);
  auto one = std::make_unique<TDAKButtonGlyph>();
  auto two = std::make_unique<TDAKButtonGlyph>();
  ASSERT_NE(DAKGlyphCache(), nullptr);
  auto a = SolidStrip(18, {clRed, clGreen}), b = SolidStrip(18, {clBlue, clGreen});
  one->SetGlyph(a.get());
  two->SetGlyph(b.get());
  const int slotOne = one->CreateButtonGlyph(bsUp), slotTwo = two->CreateButtonGlyph(bsUp);
  EXPECT_EQ(one->GlyphList(), two->GlyphList());
  EXPECT_NE(slotOne, slotTwo);
  EXPECT_EQ(DAKGlyphCache()->Count(), 1);
  // The other unit's glyph has a cache of its own.
  {
    TButtonGlyph twin;
    twin.SetGlyph(a.get());
    twin.CreateButtonGlyph(bsUp);
    EXPECT_NE(twin.GlyphList(), one->GlyphList());
    EXPECT_EQ(DAKGlyphCache()->Count(), 1);
    ASSERT_NE(ButtonGlyphCache(), nullptr);
  }
  EXPECT_EQ(ButtonGlyphCache(), nullptr);

  one->Invalidate();
  EXPECT_EQ(DAKGlyphCache()->Count(), 1);
  two->SetGlyph(nullptr);  // a change of the strip invalidates too
  EXPECT_EQ(DAKGlyphCache()->Count(), 0);
  EXPECT_NE(DAKGlyphCache(), nullptr);  // the cache itself waits for a glyph to be destroyed
  one.reset();
  EXPECT_EQ(DAKGlyphCache(), nullptr);
  // An image request of a surviving glyph makes a new cache.
  two->SetGlyph(a.get());
  EXPECT_GE(two->CreateButtonGlyph(bsUp), 0);
  ASSERT_NE(DAKGlyphCache(), nullptr);
  two.reset();
  EXPECT_EQ(DAKGlyphCache(), nullptr);
}

}  // namespace
}  // namespace controls
