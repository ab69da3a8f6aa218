# Shared build rules: warnings, sanitizers, and the one-library-per-folder helper.

# Before 1.0 a minor release may change the interface, so the SONAME carries major and minor.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(REGSWEEP_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
else()
  set(REGSWEEP_SOVERSION ${PROJECT_VERSION_MAJOR})
endif()

# With shared libraries the installed command finds them from its own folder, wherever the prefix is.
include(GNUInstallDirs)
if(BUILD_SHARED_LIBS)
  set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()

add_library(regsweep_warnings INTERFACE)
target_compile_options(regsweep_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wimplicit-fallthrough)

# At -O3, GCC 12 reports -Wrestrict and -Wmaybe-uninitialized inside libstdc++'s own string and optional code
# for correct callers; the warnings stay on in every other build type, where they are exact.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(regsweep_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict -Wno-maybe-uninitialized>)
endif()

if(REGSWEEP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer must see every object of the program, so it is a whole-build switch of its own;
# it cannot be combined with the address sanitizer.
option(REGSWEEP_TSAN "Build with the thread sanitizer" OFF)
if(REGSWEEP_TSAN)
  if(REGSWEEP_SANITIZE)
    message(FATAL_ERROR "REGSWEEP_TSAN and REGSWEEP_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# regsweep_folder_library(<name> [DEPS <targets>...])
# Builds every .cpp below the calling folder into one library named <name>: static, or shared with the
# project's version and SONAME under BUILD_SHARED_LIBS. The repository root is the include root (headers are
# included as "folder/File.h"); installed, the same headers sit under include/regsweep/, see cmake/Install.cmake.
function(regsweep_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own is a target of its own and is left out.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  set(includes $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)
  add_library(${name} ${sources})
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE $<BUILD_INTERFACE:regsweep_warnings>)
  # Installed as libregsweep-<name>, so that the layers' short names do not clash in the host's library folder.
  set_target_properties(${name} PROPERTIES OUTPUT_NAME regsweep-${name} EXPORT_NAME ${name}
                                           VERSION ${PROJECT_VERSION} SOVERSION ${REGSWEEP_SOVERSION})
  # A shared library must find every symbol it uses in what it links, so that a host linking one target
  # needs nothing the target does not bring. (The sanitizers' runtimes come with the program instead.)
  if(BUILD_SHARED_LIBS AND NOT REGSWEEP_SANITIZE AND NOT REGSWEEP_TSAN)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# regsweep_embed(<target> <symbol> <file>)
# Turns a data file into a generated header "embedded/<symbol>.h" holding it as a byte array,
# so the command carries its sample system and pictures without reading the source tree.
function(regsweep_embed target symbol file)
  set(out ${PROJECT_BINARY_DIR}/generated/embedded/${symbol}.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    COMMENT "Embedding ${symbol}")
  target_sources(${target} PRIVATE ${out})
endfunction()
