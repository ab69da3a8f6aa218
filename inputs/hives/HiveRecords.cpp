// What undo compares a key by, read from the image: class names, security descriptors, times, value names,
// and the security ring as a whole.
#include <algorithm>
#include <map>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/HiveImage.h"
#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

using namespace hiveformat;

std::vector<uint8_t> THiveImage::ClassName(std::string_view path) const { return ClassBytes(RequireKey(path)); }

std::vector<uint8_t> THiveImage::ClassBytes(size_t nk) const {
  const size_t length = U16(nk + kNkClassNameLength);
  const uint32_t ref = U32(nk + kNkClassName);
  if (ref == kNoCell || length == 0) return {};
  const size_t cell = Cell(ref, nullptr, 4 + length, "class name");
  return {&FBytes[cell + 4], &FBytes[cell + 4] + length};
}

std::vector<uint8_t> THiveImage::SecurityDescriptor(std::string_view path) const {
  const size_t sk = Security(RequireKey(path));
  if (!sk) return {};
  return {&FBytes[sk + kSkDescriptor], &FBytes[sk + kSkDescriptor] + U32(sk + kSkDescriptorLength)};
}

uint64_t THiveImage::LastWriteTime(std::string_view path) const { return U64(RequireKey(path) + kNkLastWrite); }

std::vector<std::string> THiveImage::ValueNames(std::string_view path) const {
  std::vector<std::string> out;
  for (const size_t vk : ValueCells(RequireKey(path))) out.push_back(ValueName(vk));
  return out;
}

std::vector<std::string> THiveImage::SubkeyNames(std::string_view path) const {
  std::vector<std::string> out;
  for (const size_t nk : Children(RequireKey(path))) out.push_back(KeyName(nk));
  return out;
}

std::vector<uint8_t> THiveImage::ValueData(std::string_view keyPath, std::string_view valueName, uint32_t& type) const {
  const size_t vk = FindValue(RequireKey(keyPath), valueName);
  if (!vk)
    throw EInputError(FSource, 0, "no value '" + std::string(valueName) + "' in key '" + std::string(keyPath) + "'");
  type = U32(vk + kVkType);
  return ValueBytes(vk);
}

std::vector<THiveImage::TKeyRecord> THiveImage::KeyRecords() const {
  std::vector<TKeyRecord> out;
  std::vector<std::pair<size_t, std::string>> stack{{FRoot, std::string()}};
  while (!stack.empty()) {
    auto [nk, path] = std::move(stack.back());
    stack.pop_back();
    TKeyRecord record;
    record.Path = path;
    record.ClassName = ClassBytes(nk);
    if (const size_t sk = Security(nk))
      record.Security.assign(&FBytes[sk + kSkDescriptor], &FBytes[sk + kSkDescriptor] + U32(sk + kSkDescriptorLength));
    record.LastWrite = U64(nk + kNkLastWrite);
    for (const size_t vk : ValueCells(nk)) record.ValueNames.push_back(ValueName(vk));
    out.push_back(std::move(record));
    const std::vector<size_t> children = Children(nk);
    // Pushed last to first, so that keys come out in index order, each before its subkeys.
    for (size_t i = children.size(); i-- > 0;)
      stack.emplace_back(children[i], path.empty() ? KeyName(children[i]) : path + "\\" + KeyName(children[i]));
  }
  return out;
}

std::vector<THiveImage::TSecurityRecord> THiveImage::SecurityRing() const {
  std::vector<TSecurityRecord> out;
  const size_t first = Security(FRoot);
  if (!first) Damaged("the root key has no security descriptor");
  for (size_t sk = first;;) {
    if (out.size() > FBytes.size() / kSkHeaderSize) Damaged("the security descriptors do not form a ring");
    out.push_back({{&FBytes[sk + kSkDescriptor], &FBytes[sk + kSkDescriptor] + U32(sk + kSkDescriptorLength)},
                   U32(sk + kSkReferences)});
    const size_t next = Cell(U32(sk + kSkNext), "sk", kSkHeaderSize, "security");
    if (Cell(U32(next + kSkPrevious), "sk", kSkHeaderSize, "security") != sk)
      Damaged("the security descriptor ring is broken at " + IntToStr(next));
    if (next == first) break;
    sk = next;
  }
  return out;
}

}  // namespace platform
