# The Debian package (cpack -G DEB in the build folder): the command with its manual page, the libraries,
# their headers, the CMake package and the pkg-config files, all in one package named regsweep.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME regsweep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find broken and unwanted entries in an offline Windows registry")
set(CPACK_PACKAGE_DESCRIPTION
    "regsweep reads a Windows registry offline (registration text, hive files or a whole installation) and reports "
    "every entry that refers to something no longer there, in 23 categories; it repairs only with a lossless backup. "
    "The package also holds the C++ libraries behind the command (scan engine, registry files, system information, "
    "observer dispatch, owner-drawn controls) with their headers, a CMake package and pkg-config files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(REGSWEEP_PACKAGE_MAINTAINER "regsweep developers <regsweep@invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${REGSWEEP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The command's own shared libraries come from dpkg-shlibdeps. A host that builds against the package finds the
# libraries' dependencies through their development packages, and the canvas draws text with the DejaVu fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-dejavu-extra, nettle-dev, nlohmann-json3-dev, libpng-dev, libjpeg62-turbo-dev | libjpeg-dev, "
    "libfreetype-dev, zlib1g-dev, libpugixml-dev, ntfs-3g-dev, libblkid-dev, pkgconf | pkg-config")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS})

# What the package is and what each release brought, where Debian keeps a package's documents.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
