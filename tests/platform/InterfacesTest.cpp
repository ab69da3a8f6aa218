// Interface queries on objects, counted interface references and checked class casts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/Interfaces.h"
#include "platform/com/Object.h"
#include "ui/vcl/Component.h"

using namespace platform;

namespace {

// Objects are asked for interfaces by IID, and the references that come back are counted. TSample
// answers for ISample itself and passes other IIDs on to TComponent; a plain TComponent and a bare
// TObject stand for objects that support less. Its counter just goes up and down and never frees
// the object, so a sample can live on the stack and be inspected after its references are gone.
class ISample : public virtual IInterface {
 public:
  static constexpr TGUID IID{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
  virtual int Value() = 0;
};

class TSample : public TComponent, public ISample {
 public:
  // The cast to ISample comes before the pointer becomes void*, because that base may lie at
  // another address than the object, and callers cast the void* straight back to ISample.
  bool GetInterface(const TGUID& iid, void** obj) override {
    if (iid == ISample::IID) {
      *obj = static_cast<ISample*>(this);
      return true;
    }
    return TComponent::GetInterface(iid, obj);
  }
  int Value() override { return 7; }
  int32_t _AddRef() override { return ++Refs; }
  int32_t _Release() override { return --Refs; }
  int32_t Refs = 0;
};

TEST(Interfaces, GuidTextIsBracedUpperCaseHex) {
  EXPECT_EQ(ISample::IID.ToString(), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(IInterface::IID.ToString(), "{00000000-0000-0000-C000-000000000046}");
  EXPECT_FALSE(ISample::IID == IInterface::IID);
}

TEST(Interfaces, SupportsAnswersForImplementedInterfacesOnly) {
  TSample sample;
  TComponent plain;
  TObject bare;
  EXPECT_TRUE(Supports(&sample, ISample::IID));
  EXPECT_TRUE(Supports(&sample, IInterface::IID));
  EXPECT_FALSE(Supports(&plain, ISample::IID));
  EXPECT_TRUE(Supports(&plain, IInterface::IID));
  EXPECT_FALSE(Supports(&bare, IInterface::IID));
  EXPECT_FALSE(Supports(nullptr, IInterface::IID));
  void* p = nullptr;
  ASSERT_TRUE(Supports(&sample, ISample::IID, &p));
  EXPECT_EQ(static_cast<ISample*>(p)->Value(), 7);
  void* q = nullptr;
  ASSERT_TRUE(sample.QueryInterface(ISample::IID, &q));
  EXPECT_EQ(p, q);
}

TEST(Interfaces, ReferencesAreCountedAndReleasedOnUnwinding) {
  TSample sample;
  try {
    auto ref = InterfaceAs<ISample>(&sample);
    EXPECT_EQ(sample.Refs, 1);
    // The move takes over the count, so it stays at 1 where a copy would make it 2.
    TInterfaceRef<ISample> moved = std::move(ref);
    EXPECT_EQ(sample.Refs, 1);
    EXPECT_EQ(moved->Value(), 7);
    throw std::runtime_error("unwind");
  } catch (const std::runtime_error&) {
  }
  // Zero also shows that the moved-from reference released nothing; a second release would have
  // left -1.
  EXPECT_EQ(sample.Refs, 0);
  TComponent plain;
  EXPECT_THROW(InterfaceAs<ISample>(&plain), EIntfCastError);
  EXPECT_THROW(InterfaceAs<ISample>(nullptr), EIntfCastError);
}

TEST(Interfaces, ObjectAsChecksTheClass) {
  TSample sample;
  TObject bare;
  EXPECT_EQ(ObjectAs<TComponent>(&sample), &sample);
  // Null passes through the class cast, whereas InterfaceAs throws on it.
  EXPECT_EQ(ObjectAs<TComponent>(nullptr), nullptr);
  EXPECT_THROW(ObjectAs<TComponent>(&bare), EInvalidCast);
}

}  // namespace
