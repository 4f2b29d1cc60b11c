# Rigid-body physics (engine/physics): Chipmunk2D 7 in double precision, from
# Debian's libchipmunk-dev. Debian ships no pkg-config file for it; where a
# system has one, its folders are searched first.
pkg_check_modules(CHIPMUNK_PC QUIET chipmunk)
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h
          HINTS ${CHIPMUNK_PC_INCLUDEDIR} ${CHIPMUNK_PC_INCLUDE_DIRS})
find_library(CHIPMUNK_LIBRARY NAMES chipmunk
             HINTS ${CHIPMUNK_PC_LIBDIR} ${CHIPMUNK_PC_LIBRARY_DIRS})
if(NOT CHIPMUNK_INCLUDE_DIR OR NOT CHIPMUNK_LIBRARY)
  message(FATAL_ERROR
    "Physics: Chipmunk2D 7 not found (header chipmunk/chipmunk.h: ${CHIPMUNK_INCLUDE_DIR}, "
    "library libchipmunk: ${CHIPMUNK_LIBRARY}). Install the Debian package libchipmunk-dev "
    "(scripts/setup installs everything in scripts/deps*.txt), or point CHIPMUNK_INCLUDE_DIR "
    "and CHIPMUNK_LIBRARY at another copy.")
endif()

file(STRINGS "${CHIPMUNK_INCLUDE_DIR}/chipmunk/chipmunk.h" _tovrika_cp_major
     REGEX "^#define CP_VERSION_MAJOR [0-9]+")
string(REGEX REPLACE ".* ([0-9]+)$" "\\1" _tovrika_cp_major "${_tovrika_cp_major}")
if(NOT _tovrika_cp_major STREQUAL "7")
  message(FATAL_ERROR
    "Physics: ${CHIPMUNK_INCLUDE_DIR}/chipmunk/chipmunk.h is Chipmunk2D version "
    "'${_tovrika_cp_major}', the engine needs version 7 (Debian's libchipmunk-dev).")
endif()
message(STATUS "Physics: Chipmunk2D 7 (${CHIPMUNK_LIBRARY})")

target_include_directories(engine PUBLIC ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(engine PUBLIC ${CHIPMUNK_LIBRARY})
