// The on-disk layout of a registry hive file ("regf"): the base block, the bins and the cells in them, each
// field with its offset. Cell field offsets count from the start of the cell, its 4-byte size field included.
#pragma once

#include <cstddef>
#include <cstdint>

#include "inputs/hives/LittleEndian.h"

namespace platform::hiveformat {

// libhivex's limits on what one key holds, one value's data and the nesting of subkey indexes: the reader and
// the editor both stop hostile input there.
constexpr size_t kMaxSubkeys = 70000;
constexpr size_t kMaxValues = 110000;
constexpr size_t kMaxValueLength = 8000000;
constexpr size_t kMaxIndexDepth = 32;

// Base block: the first 4096 bytes of the file.
constexpr size_t kBaseBlockSize = 0x1000;
constexpr size_t kBaseSignature = 0x00;          // "regf"
constexpr size_t kBasePrimarySequence = 0x04;    // u32, raised before a write starts
constexpr size_t kBaseSecondarySequence = 0x08;  // u32, set equal to the primary when the write is complete
constexpr size_t kBaseTimeStamp = 0x0C;          // u64 FILETIME of the last write
constexpr size_t kBaseMajorVersion = 0x14;       // u32, always 1
constexpr size_t kBaseMinorVersion = 0x18;       // u32, 2 to 6; big data records from 4 on
constexpr size_t kBaseFileType = 0x1C;           // u32, 0 for a hive, 1 or 6 for a transaction log
constexpr size_t kBaseRootCell = 0x24;           // u32 cell offset of the root key
constexpr size_t kBaseBinsSize = 0x28;           // u32 bytes of bins after the base block, a multiple of 4096
constexpr size_t kBaseChecksum = 0x1FC;          // u32 XOR of the 127 words before it
constexpr size_t kBaseLogEntries = 0x200;        // in a transaction log: where the entries or the dirty vector begin
constexpr uint32_t kMajorVersion = 1;

// What kBaseChecksum holds for the base block at base: the XOR of the little-endian words before it.
inline uint32_t BaseBlockChecksum(const uint8_t* base) {
  uint32_t sum = 0;
  for (size_t at = 0; at < kBaseChecksum; at += 4) sum ^= LoadLittle<uint32_t>(base + at);
  return sum;
}

// Cell offsets in cells and the header count from the end of the base block; this is "no cell".
constexpr size_t kBinsStart = kBaseBlockSize;
constexpr uint32_t kNoCell = 0xFFFFFFFFu;

// Bin ("hbin") header: bins are multiples of 4096 bytes, cells follow the header.
constexpr size_t kBinAlign = 0x1000;
constexpr size_t kBinHeaderSize = 0x20;
constexpr size_t kBinSignature = 0x00;  // "hbin"
constexpr size_t kBinOffset = 0x04;     // u32 the bin's own offset from the bins' start
constexpr size_t kBinSize = 0x08;       // u32
constexpr size_t kBinTimeStamp = 0x14;  // u64, meaningful in the first bin only

// Cell: a signed 32-bit size (negative while in use), then the cell's content. Sizes are multiples of 8.
constexpr size_t kCellSize = 0x00;
constexpr size_t kCellSignature = 0x04;  // two letters for the records below
constexpr size_t kCellData = 0x04;       // a data cell, a segment or a segment list: its bytes follow the size
constexpr size_t kCellAlign = 8;

// Key ("nk").
constexpr size_t kNkFlags = 0x06;                // u16
constexpr size_t kNkLastWrite = 0x08;            // u64 FILETIME
constexpr size_t kNkAccessBits = 0x10;           // u32
constexpr size_t kNkParent = 0x14;               // u32 cell offset
constexpr size_t kNkSubkeyCount = 0x18;          // u32
constexpr size_t kNkVolatileSubkeyCount = 0x1C;  // u32, meaningless on disk
constexpr size_t kNkSubkeyList = 0x20;           // u32 cell offset of an lf, lh, li or ri
constexpr size_t kNkVolatileSubkeyList = 0x24;   // u32
constexpr size_t kNkValueCount = 0x28;           // u32
constexpr size_t kNkValueList = 0x2C;            // u32 cell offset of an array of vk offsets
constexpr size_t kNkSecurity = 0x30;             // u32 cell offset of an sk
constexpr size_t kNkClassName = 0x34;            // u32 cell offset of the class name's bytes
constexpr size_t kNkMaxSubkeyName = 0x38;        // u32: low 16 bits the longest subkey name in UTF-16 bytes
constexpr size_t kNkMaxSubkeyClass = 0x3C;       // u32 the longest subkey class name in bytes
constexpr size_t kNkMaxValueName = 0x40;         // u32 the longest value name in UTF-16 bytes
constexpr size_t kNkMaxValueData = 0x44;         // u32 the longest value data in bytes
constexpr size_t kNkWorkVar = 0x48;              // u32
constexpr size_t kNkNameLength = 0x4C;           // u16 bytes
constexpr size_t kNkClassNameLength = 0x4E;      // u16 bytes
constexpr size_t kNkName = 0x50;                 // the name: Latin-1 when compressed, else UTF-16LE
constexpr uint16_t kNkFlagVolatile = 0x0001;
constexpr uint16_t kNkFlagHiveExit = 0x0002;
constexpr uint16_t kNkFlagRoot = 0x0004;
constexpr uint16_t kNkFlagNoDelete = 0x0008;
constexpr uint16_t kNkFlagSymbolicLink = 0x0010;
constexpr uint16_t kNkFlagCompressedName = 0x0020;
constexpr uint32_t kNkMaxSubkeyNameMask = 0xFFFF;  // the upper bits carry flags of their own

// Value ("vk").
constexpr size_t kVkNameLength = 0x06;  // u16 bytes
constexpr size_t kVkDataLength = 0x08;  // u32; the top bit set: the data (4 bytes at most) is in kVkData itself
constexpr size_t kVkData = 0x0C;        // u32 cell offset of the data, or the data
constexpr size_t kVkType = 0x10;        // u32
constexpr size_t kVkFlags = 0x14;       // u16
constexpr size_t kVkName = 0x18;        // Latin-1 when compressed, else UTF-16LE
constexpr uint32_t kVkDataInline = 0x80000000u;
constexpr uint16_t kVkFlagCompressedName = 0x0001;

// Security descriptor ("sk"): the sk cells of a hive form one ring, shared by reference count.
constexpr size_t kSkNext = 0x08;              // u32 cell offset (flink)
constexpr size_t kSkPrevious = 0x0C;          // u32 cell offset (blink)
constexpr size_t kSkReferences = 0x10;        // u32 keys using it
constexpr size_t kSkDescriptorLength = 0x14;  // u32
constexpr size_t kSkDescriptor = 0x18;        // self-relative security descriptor
constexpr size_t kSkHeaderSize = kSkDescriptor;

// Subkey indexes: lf (offset and the name's first four characters), lh (offset and name hash), li (offsets),
// ri (offsets of lf, lh or li lists).
constexpr size_t kListCount = 0x06;    // u16
constexpr size_t kListEntries = 0x08;  // lf/lh: 8 bytes an entry, li/ri: 4
constexpr size_t kListHeaderSize = kListEntries;

// Big data ("db"): data longer than one segment in version 1.4 and later.
constexpr size_t kDbSegmentCount = 0x06;  // u16
constexpr size_t kDbSegmentList = 0x08;   // u32 cell offset of an array of segment cell offsets
constexpr size_t kDbCellSize = 0x10;
constexpr size_t kDbSegmentData = 16344;  // the data one segment holds; longer data needs a db in 1.4+
constexpr size_t kDbSegmentTail = 4;      // a segment cell's last four bytes are no part of the data
constexpr uint32_t kDbMinorVersion = 4;

// Value list: the cell's content is an array of u32 vk offsets.
constexpr size_t kValueListEntries = 0x04;

// Transaction log entries ("HvLE") of logs in the format of Windows 8.1 and later.
constexpr size_t kLogEntrySize = 0x04;      // u32, a multiple of 512
constexpr size_t kLogEntrySequence = 0x0C;  // u32
constexpr size_t kLogEntryHeaderSize = 0x28;
constexpr size_t kLogEntryAlign = 0x200;

}  // namespace platform::hiveformat
