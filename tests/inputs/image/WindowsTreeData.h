// An offline Windows installation for the image tests, as a host folder and as the same tree in disk images.
#pragma once

#include <string>

namespace imagetest {

// The fixture tree (tests/fixtures/windows-tree) copied into a scratch folder, with a SOFTWARE hive written at
// test time (profiles of Bob and Alice, shared files and application paths some of which are missing, one
// reached through "Documents and Settings"), the shared real SYSTEM hive, the shared NTUSER.DAT and UsrClass.dat
// as Bob's, small hives for DEFAULT and Alice, and "Documents and Settings" a symbolic link to Users.
// Empty when the shared hives are missing.
std::string WriteWindowsTree(const std::string& name);

// The size of the volume images the tests make.
constexpr long long kTestVolumeSize = 64ll << 20;

// The tree in a fresh NTFS volume image at path ("Documents and Settings" a junction); false when mkntfs failed.
bool WriteWindowsVolume(const std::string& tree, const std::string& path);

// A GPT disk image at path whose second partition holds the volume image; its first partition is 1 MiB of
// nothing. The partition starts at kWindowsPartitionOffset.
constexpr long long kWindowsPartitionOffset = 4ll << 20;
bool WriteWindowsDisk(const std::string& volume, const std::string& path);

}  // namespace imagetest
