// libntfs-3g's headers, made usable from C++: they expect a build configuration of their own, which this
// supplies, and declare C functions without saying so.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdarg>
#include <ctime>

#ifndef HAVE_STDINT_H
#define HAVE_STDINT_H 1
#endif
#ifndef HAVE_SYS_TYPES_H
#define HAVE_SYS_TYPES_H 1
#endif
#ifndef HAVE_STDARG_H
#define HAVE_STDARG_H 1
#endif
#ifndef HAVE_ENDIAN_H
#define HAVE_ENDIAN_H 1
#endif
#ifndef HAVE_BYTESWAP_H
#define HAVE_BYTESWAP_H 1
#endif
#ifndef HAVE_ERRNO_H
#define HAVE_ERRNO_H 1
#endif

extern "C" {
#include <ntfs-3g/types.h>
// The order matters: device.h needs volume.h's types and the other way round.
#include <ntfs-3g/attrib.h>
#include <ntfs-3g/bitmap.h>
#include <ntfs-3g/device.h>
#include <ntfs-3g/dir.h>
#include <ntfs-3g/inode.h>
#include <ntfs-3g/logging.h>
#include <ntfs-3g/reparse.h>
#include <ntfs-3g/runlist.h>
#include <ntfs-3g/unistr.h>
#include <ntfs-3g/volume.h>
}

// libntfs-3g's support.h defines these as macros, which would hide std::min and std::max.
#undef min
#undef max
