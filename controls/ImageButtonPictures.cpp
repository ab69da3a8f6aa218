// The picture set of an image button: copies, names and streaming.
#include "controls/ImageButtonPictures.h"

#include "platform/Exception.h"
#include "platform/text/Text.h"
#include "ui/vcl/Streaming.h"

namespace controls {

using platform::TPNGObject;

namespace {

// Pictures are streamed as their PNG bytes in hexadecimal, as form files hold binary data.
std::string BytesToHex(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // The loop variable is unsigned so that bytes from 0x80 up are not sign-extended. The width of 2
  // keeps leading zeros, so 0x0A becomes "0A" and the text is exactly twice as long as the data.
  for (unsigned char c : bytes) out += platform::IntToHex(c, 2);
  return out;
}

// Accepts both letter cases, but no blanks or line breaks: any other character raises an exception
// naming the property.
std::string HexToBytes(const std::string& hex, const std::string& property) {
  auto digit = [&](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw platform::Exception("Invalid picture data for " + property + ": not hexadecimal");
  };
  // Checked before the loop, which reads hex[i + 1] without a bounds test of its own.
  if (hex.size() % 2 != 0) throw platform::Exception("Invalid picture data for " + property + ": odd length");
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
  return out;
}

}  // namespace

// The order is shared by FPictures, FNames and the accessors with fixed indexes. The texts also
// serve as streamed property names and as attribute names in the skin file, so changing one makes
// stored data unreadable.
const std::array<const char*, TQORPngObjects::PngCount>& TQORPngObjects::PngNames() {
  static const std::array<const char*, PngCount> names = {"Disabled", "Down", "Hot", "Up", "Icon"};
  return names;
}

// The five picture objects are created once and later only change content, so references from the
// accessors and the pointers held by the streaming lambdas stay valid while the set lives.
TQORPngObjects::TQORPngObjects() : FEmptyPicture(std::make_unique<TPNGObject>()) {
  for (auto& p : FPictures) p = std::make_unique<TPNGObject>();
}

TQORPngObjects::~TQORPngObjects() = default;

TPNGObject* TQORPngObjects::Png(int index) {
  if (index < 0 || index >= PngCount) return nullptr;
  return FPictures[static_cast<size_t>(index)].get();
}

const std::string& TQORPngObjects::Name(int index) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (index < 0 || index >= PngCount) return none;
  return FNames[static_cast<size_t>(index)];
}

void TQORPngObjects::SetPng(int index, const TPNGObject* png) {
  TPNGObject* target = Png(index);
  if (!target) return;
  target->Assign(png ? png : FEmptyPicture.get());
}

void TQORPngObjects::SetName(int index, const std::string& value) {
  if (index < 0 || index >= PngCount) return;
  std::string& name = FNames[static_cast<size_t>(index)];
  if (name != value) name = value;
}

void TQORPngObjects::Changed(platform::TObject*) {
  if (OnChange) OnChange(this);
}

void TQORPngObjects::Assign(const platform::TPersistent* source) {
  auto other = dynamic_cast<const TQORPngObjects*>(source);
  if (!other) AssignError(source);
  if (other == this) return;
  for (int i = 0; i < PngCount; ++i) {
    SetPng(i, other->FPictures[static_cast<size_t>(i)].get());
    SetName(i, other->FNames[static_cast<size_t>(i)]);
  }
}

void TQORPngObjects::DefineProperties(platform::TPropertyList& list) {
  TPersistent::DefineProperties(list);
  for (int i = 0; i < PngCount; ++i) {
    const std::string name = PngNames()[static_cast<size_t>(i)];
    TPNGObject* png = FPictures[static_cast<size_t>(i)].get();
    // The lambdas capture the loop's locals by value, since they run after the iteration has
    // ended. Data that is not hexadecimal raises before the picture is touched.
    list.AddString(
        name, [png] { return png->Empty() ? std::string() : BytesToHex(png->SaveToData()); },
        [png, name](const std::string& v) {
          if (v.empty())
            png->Assign(nullptr);
          else
            png->LoadFromData(HexToBytes(v, name), "PngObjects." + name);
        },
        std::string());
  }
  // A second loop keeps the names behind all pictures; index 3 gives "UpName".
  for (int i = 0; i < PngCount; ++i)
    list.AddString(
        std::string(PngNames()[static_cast<size_t>(i)]) + "Name", [this, i] { return FNames[static_cast<size_t>(i)]; },
        [this, i](const std::string& v) { SetName(i, v); }, std::string());
}

}  // namespace controls
