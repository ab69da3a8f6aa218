# Shared build rules: warnings, sanitizers, and the one-library-per-folder helper.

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
# Builds every .cpp below the calling folder into one static library named <name>,
# with the repository root as the include root (headers are included as "folder/File.h").
# A subfolder with a CMakeLists.txt of its own is a target of its own and is left out.
function(regsweep_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE regsweep_warnings)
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
