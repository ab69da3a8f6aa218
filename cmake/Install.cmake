# Installs the libraries as a package that a C++ host finds: each library with its public headers under
# include/regsweep/<folder>/, the CMake package regsweep with one target per library (regsweep::engine, ...)
# that finds what the library links, and one pkg-config file per library (regsweep-engine, ...).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)

set(REGSWEEP_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/regsweep)

# What each library is, for its pkg-config file.
set(regsweep_description_platform
    "regsweep's Windows stand-in: registry store and calls, file system, system queries, text, threads")
set(regsweep_description_inputs
    "regsweep's offline inputs: hive files, registration text, system profile, file manifest, installations")
set(regsweep_description_ui "regsweep's drawing and control framework: bitmaps, canvas, fonts, pictures, controls")
set(regsweep_description_sysinfo "TSystemInfoEx and TRegistryEx: system information, 64-bit-aware registry access")
set(regsweep_description_observer "Observer dispatch: TCustomDispatch, TCustomObserver and IObserver")
set(regsweep_description_engine "TRegistryScan: the registry scan engine and its scan resources")
set(regsweep_description_regfiles "TIORegistryEx: registry export, import and compare as REGEDIT4 text")
set(regsweep_description_controls "Owner-drawn controls: styled and image buttons, disk map panel, glass pie chart")

# The pkg-config module of each CMake package a library links (an imported target Pkg::Name comes from
# find_package(Pkg); PkgConfig::<prefix> targets name their module themselves). Threads is -pthread.
set(regsweep_pc_module_ZLIB zlib)
set(regsweep_pc_module_PNG libpng)
set(regsweep_pc_module_JPEG libjpeg)
set(regsweep_pc_module_Freetype freetype2)
set(regsweep_pc_module_pugixml pugixml)
set(regsweep_pc_module_nlohmann_json nlohmann_json)
set(regsweep_pc_module_SDL2 sdl2)

# The prefix as seen from the folder of the .pc files, so that the files hold no absolute path and the
# package works wherever it is installed (a temporary prefix, /usr/local, /usr in the Debian package).
file(RELATIVE_PATH regsweep_pc_up /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" regsweep_pc_up "${regsweep_pc_up}")

# regsweep_install_libraries(<library>...)
# The libraries in dependency order (each after those it links).
function(regsweep_install_libraries)
  set(libraries ${ARGN})
  set(blocks "")
  set(needs "")
  foreach(library IN LISTS libraries)
    regsweep_public_headers(headers ${library})
    list(TRANSFORM headers PREPEND ${PROJECT_SOURCE_DIR}/)
    get_target_property(type ${library} TYPE)
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    endif()
    target_sources(${library} ${scope} FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
    # include/regsweep makes the tree's own "engine/..." includes resolve; include gives <regsweep/engine/...>.
    install(TARGETS ${library} EXPORT regsweep-${library}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/regsweep
            INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(EXPORT regsweep-${library} NAMESPACE regsweep:: DESTINATION ${REGSWEEP_CMAKE_INSTALL_DIR}
            FILE regsweep-${library}-targets.cmake)

    regsweep_split_links(${library} "${libraries}" own packages pc_modules pc_libs)
    # The libraries it needs, directly or through others, are loaded before it.
    set(closure ${own})
    foreach(dependency IN LISTS own)
      if(NOT DEFINED closure_${dependency})
        message(FATAL_ERROR "regsweep_install_libraries: ${library} links ${dependency}, which must come first")
      endif()
      list(APPEND closure ${closure_${dependency}})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set(closure_${library} "${closure}")
    string(APPEND needs "set(_regsweep_needs_${library} ${closure})\n")
    regsweep_config_block(block ${library} "${packages}")
    string(APPEND blocks "${block}")
    regsweep_pkg_config_file(${library} "${own}" "${pc_modules}" "${pc_libs}")
  endforeach()

  set(REGSWEEP_LIBRARIES "${libraries}")
  set(REGSWEEP_LIBRARY_NEEDS "${needs}")
  set(REGSWEEP_LIBRARY_BLOCKS "${blocks}")
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/regsweepConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/package/regsweepConfig.cmake
                                INSTALL_DESTINATION ${REGSWEEP_CMAKE_INSTALL_DIR})
  # Before 1.0 a minor release may change the interface, so only the same minor version is compatible.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/regsweepConfigVersion.cmake
                                   COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/package/regsweepConfig.cmake
                ${PROJECT_BINARY_DIR}/package/regsweepConfigVersion.cmake
          DESTINATION ${REGSWEEP_CMAKE_INSTALL_DIR})
endfunction()

# Sorts what a library links into its sibling libraries (own), the find_dependency lines a host needs for
# the rest (packages, one line per entry, ";" kept out), and their pkg-config modules and flags.
function(regsweep_split_links library libraries out_own out_packages out_pc_modules out_pc_libs)
  get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  set(own "")
  set(packages "")
  set(pc_modules "")
  set(pc_libs "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(link ${CMAKE_MATCH_1})
    endif()
    if(link MATCHES "^\\$<BUILD_INTERFACE:")
      continue()
    endif()
    if(link IN_LIST libraries)
      list(APPEND own ${link})
    elseif(link STREQUAL "Threads::Threads")
      list(APPEND packages "find_dependency(Threads)")
      list(APPEND pc_libs -pthread)
    elseif(link MATCHES "^PkgConfig::(.+)$")
      set(prefix ${CMAKE_MATCH_1})
      set(module ${${prefix}_MODULE_NAME})
      list(APPEND packages "_regsweep_pkg_config_dependency(${prefix} ${module} ${library})")
      list(APPEND pc_modules ${module})
    elseif(link MATCHES "^([^:]+)::")
      set(package ${CMAKE_MATCH_1})
      if(NOT DEFINED regsweep_pc_module_${package})
        message(FATAL_ERROR "${library} links ${link}: name the pkg-config module of the CMake package "
                            "${package} as regsweep_pc_module_${package} in cmake/Install.cmake")
      endif()
      list(APPEND packages "find_dependency(${package})")
      list(APPEND pc_modules ${regsweep_pc_module_${package}})
    else()
      message(FATAL_ERROR "${library} links ${link}, which an installed package cannot name: link an imported "
                          "target (Package::Name) instead")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  foreach(out own packages pc_modules pc_libs)
    set(${out_${out}} "${${out}}" PARENT_SCOPE)
  endforeach()
endfunction()

# The part of regsweepConfig.cmake that loads one library when a host asks for it.
function(regsweep_config_block out library packages)
  set(block "if(\"${library}\" IN_LIST _regsweep_load)\n")
  foreach(line IN LISTS packages)
    string(APPEND block "  ${line}\n")
  endforeach()
  string(APPEND block "  include(\"\${CMAKE_CURRENT_LIST_DIR}/regsweep-${library}-targets.cmake\")\n"
                      "  set(regsweep_${library}_FOUND TRUE)\nendif()\n")
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

# regsweep-<library>.pc. With static libraries a host links what they link itself, so those modules are
# required outright; shared ones carry them, and a host then needs only their compile flags.
function(regsweep_pkg_config_file library own pc_modules pc_libs)
  set(PC_NAME regsweep-${library})
  set(PC_DESCRIPTION "${regsweep_description_${library}}")
  if(NOT PC_DESCRIPTION)
    set(PC_DESCRIPTION "regsweep's ${library} library")
  endif()
  list(TRANSFORM own PREPEND regsweep-)
  set(PC_REQUIRES ${own})
  set(PC_REQUIRES_PRIVATE "")
  set(PC_LIBS_PRIVATE "")
  set(PC_LIBS -lregsweep-${library})
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(PC_LIBS "")
  endif()
  if(BUILD_SHARED_LIBS)
    set(PC_REQUIRES_PRIVATE ${pc_modules})
    set(PC_LIBS_PRIVATE ${pc_libs})
  else()
    list(APPEND PC_REQUIRES ${pc_modules})
    list(APPEND PC_LIBS ${pc_libs})
  endif()
  foreach(field PC_REQUIRES PC_REQUIRES_PRIVATE PC_LIBS PC_LIBS_PRIVATE)
    list(JOIN ${field} " " ${field})
  endforeach()
  set(PC_PREFIX "\${pcfiledir}/${regsweep_pc_up}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/regsweep.pc.in ${PROJECT_BINARY_DIR}/package/regsweep-${library}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/regsweep-${library}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
