# Which headers of the libraries are their public interface: every header of a library's folder, except the
# private ones below. A header is private when only the sources of its own library include it; private
# headers are not installed, and an installed header that includes one fails the installed-headers test.

# Headers that another library's code includes cannot be private; they belong in no list here.
set(REGSWEEP_PRIVATE_HEADERS
  # The on-disk layout of a hive, its byte order, name encodings and raw value reads: the hive reader's and
  # writer's own.
  inputs/hives/HiveFormat.h
  inputs/hives/LittleEndian.h
  inputs/hives/HiveNames.h
  inputs/hives/StoredValues.h
  # The seam through which tests fail file writes, and the pid-and-start-time of lock files.
  platform/io/FileSeam.h
  platform/io/ProcessIdentity.h
  # The in-memory drive and the prepared redirection behind the file system's lookups.
  platform/files/MemoryFileSource.h
  platform/files/Redirection.h
  # FreeType behind the canvas's text.
  ui/drawing/FontEngine.h
  # The hash index behind the registry compare.
  regfiles/LineIndex.h
  # The exclusion file's line rules, reached through TScanResources.
  engine/Exclusions.h
  # The controls' build-time resources and the helpers of their own sources.
  controls/DropDownPlacement.h
  controls/GlassPiePicture.h
  controls/GlyphResources.h
  controls/ImageSkinPaths.h)

# regsweep_public_headers(<out> <library>...)
# The public headers of the libraries, as paths relative to the repository root ("engine/RegistryScan.h").
function(regsweep_public_headers out)
  set(headers)
  foreach(library IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${library}/*.h)
    foreach(header IN LISTS found)
      if(header MATCHES "Internal" OR header IN_LIST REGSWEEP_PRIVATE_HEADERS)
        continue()
      endif()
      list(APPEND headers ${header})
    endforeach()
  endforeach()
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
