// Finding a hive that Windows would not take as it is: one written only in part, or one with transaction
// logs beside it that hold changes the hive does not have yet.
#include "inputs/hives/HiveDirty.h"

#include <cstring>
#include <filesystem>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/LittleEndian.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/text/Text.h"

namespace platform {

using namespace hiveformat;

namespace {

const char* const kLogSuffixes[] = {".LOG", ".LOG1", ".LOG2"};

uint32_t Word(const uint8_t* p) { return LoadLittle<uint32_t>(p); }

// A log whose base block is whole: its signature and the checksum of its first 508 bytes.
bool SoundBaseBlock(const std::string& log) {
  if (log.size() < kBaseLogEntries || log.compare(0, 4, "regf") != 0) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(log.data());
  return BaseBlockChecksum(p) == Word(p + kBaseChecksum);
}

// What the log holds that the hive does not, or empty.
std::string PendingInLog(const std::string& log, uint32_t hiveSequence) {
  if (!SoundBaseBlock(log)) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(log.data());
  if (log.compare(kBaseLogEntries, 4, "DIRT") == 0) {
    // The old format: a bitmap of the hive's dirty sectors, one bit each.
    const size_t bitmap = kBaseLogEntries + 4;
    const size_t length = std::min<size_t>(Word(p + kBaseBinsSize) / 512 / 8, log.size() - bitmap);
    for (size_t i = 0; i < length; ++i)
      if (p[bitmap + i] != 0) return "it is marked dirty";
    return {};
  }
  for (size_t at = kBaseLogEntries; log.size() - at >= kLogEntryHeaderSize && log.compare(at, 4, "HvLE") == 0;) {
    const size_t size = Word(p + at + kLogEntrySize);
    if (size < kLogEntryHeaderSize || size % kLogEntryAlign != 0 || size > log.size() - at) break;
    const uint32_t sequence = Word(p + at + kLogEntrySequence);
    if (sequence >= hiveSequence)
      return "it holds log entries with sequence number " + IntToStr(sequence) + ", not older than the hive's " +
             IntToStr(hiveSequence);
    at += size;
  }
  return {};
}

}  // namespace

std::string HiveDirtyReason(const std::string& file, const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kBaseLogEntries || std::memcmp(bytes.data(), "regf", 4) != 0) return {};
  const uint32_t primary = Word(&bytes[kBasePrimarySequence]);
  const uint32_t secondary = Word(&bytes[kBaseSecondarySequence]);
  if (primary != secondary)
    return file + ": the hive was not written completely (its sequence numbers " + IntToStr(primary) + " and " +
           IntToStr(secondary) +
           " differ), so Windows would replay its transaction logs over any repair; boot Windows once with it, or "
           "replay the logs, before repairing it";
  namespace fs = std::filesystem;
  const fs::path hive(file);
  const fs::path folder = hive.has_parent_path() ? hive.parent_path() : fs::path(".");
  const std::string name = hive.filename().string();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    bool isLog = false;
    for (const char* suffix : kLogSuffixes) isLog = isLog || SameText(entry, name + suffix);
    if (!isLog) continue;
    std::string log;
    try {
      log = ReadHostFile(it->path().string());
    } catch (const EInputError& e) {
      return file + ": its transaction log " + it->path().string() +
             " cannot be read, so it may hold changes Windows would replay over any repair (" + e.What + ")";
    }
    if (const std::string pending = PendingInLog(log, secondary); !pending.empty())
      return file + ": its transaction log " + it->path().string() + " holds changes the hive does not have (" +
             pending +
             "), so Windows would replay them over any repair; boot Windows once with it, or replay the "
             "logs, before repairing it";
  }
  return {};
}

}  // namespace platform
