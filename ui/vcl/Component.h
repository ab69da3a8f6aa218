// TComponent: owner and owned components (freed by the owner, newest first), Name, Tag, component state,
// notifications on insertion and removal (to the owner's components and to whoever asked for a free
// notification) and Loaded after streaming.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/Interfaces.h"
#include "ui/base/Persistent.h"

namespace platform {

enum TComponentStateBit : uint16_t {
  csLoading = 0x1,
  csReading = 0x2,
  csWriting = 0x4,
  csDestroying = 0x8,
  csDesigning = 0x10,
  csAncestor = 0x20,
  csUpdating = 0x40,
  csFixups = 0x80,
  csFreeNotification = 0x100
};
using TComponentState = uint16_t;
enum TOperation : uint8_t { opInsert, opRemove };

// Raised for a bad or duplicate component name.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// A component lives as long as its owner keeps it, not as long as references to it: it answers interface
// queries without counting references.
class TComponent : public TPersistent, public virtual IInterface {
 public:
  explicit TComponent(TComponent* owner = nullptr);

  bool GetInterface(const TGUID& iid, void** obj) override {
    if (iid == IInterface::IID) {
      *obj = static_cast<IInterface*>(this);
      return true;
    }
    return TPersistent::GetInterface(iid, obj);
  }
  bool QueryInterface(const TGUID& iid, void** obj) override { return GetInterface(iid, obj); }
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
  // The owned component of that name (without regard to case), or nullptr.
  TComponent* FindComponent(const std::string& name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();

  const std::string& Name() const { return FName; }
  // Raises EComponentError "A component named X already exists" when a sibling has the name, and
  // "'X' is not a valid component name" for a name that is not an identifier.
  virtual void SetName(const std::string& name);
  intptr_t Tag = 0;

  TComponentState ComponentState() const { return FComponentState; }
  bool InState(TComponentStateBit bit) const { return (FComponentState & bit) != 0; }
  // Design mode, for hosts and tests that show design-time behaviour; owned components follow.
  void SetDesigning(bool value);
  // Marks this component and its owned ones as being read from a stream (cleared by Loaded).
  void BeginLoading();

  // Asks to be told (Notification with opRemove) when component is destroyed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);
  virtual void Notification(TComponent* component, TOperation operation);
  // Called once every component of a stream has been read.
  virtual void Loaded();

  void DefineProperties(TPropertyList& list) override;

 private:
  void NotifyAll(TComponent* component, TOperation operation);
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  TComponentState FComponentState = 0;
};

}  // namespace platform
