// Root key names, cutting text at the first or last occurrence of a separator, character counts, and the
// calling thread's file-system redirection switch. Text is single-byte; positions are 1-based, 0 absent;
// every comparison here is exact (byte by byte).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The redirection state saved by Wow64(false) and restored by Wow64(true). The redirection it saves is the
// calling thread's, so each thread keeps its own, and scans on two threads do not restore each other's.
extern constinit thread_local void* Wow64P;

// The name of a predefined root ("HKEY_LOCAL_MACHINE"); empty for any other value.
std::string RootKeyToString(uint32_t rootKey);
// The root whose full name equals name exactly; 0 for anything else ("hkey_local_machine", "HKLM").
uint32_t StringToRootKey(std::string_view name);

// Position of the last occurrence of sub in s; 0 when either is empty or sub does not occur.
int32_t RightPosEx(std::string_view sub, std::string_view s);
// s before / after the first occurrence of sub; s unchanged when sub is empty or absent.
std::string GetLeft(std::string_view sub, std::string_view s);
std::string GetRight(std::string_view sub, std::string_view s);
// The same, cut at the last occurrence.
std::string GetLeftR(std::string_view sub, std::string_view s);
std::string GetRightR(std::string_view sub, std::string_view s);
int32_t CharCount(char c, std::string_view s);

// false switches the calling thread's redirection off (saving the state in Wow64P), true switches it back.
// Does nothing where the system lacks the entries.
void Wow64(bool on);

}  // namespace engine
