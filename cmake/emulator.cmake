# A cross build's tests run under its emulator (CMAKE_CROSSCOMPILING_EMULATOR,
# from the toolchain file, e.g. qemu-aarch64): ctest puts it in front of the
# test program, and TOVRIKA_RUN_PREFIX in the tests' environment puts it in
# front of the programs the tests start (the game, the test program again,
# the monkey's game). A native build has no emulator and nothing here.
if(NOT TOVRIKA_TESTS OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " TOVRIKA_RUN_PREFIX)
message(STATUS "Tests run under ${TOVRIKA_RUN_PREFIX}")

# gtest_discover_tests passes its PROPERTIES on split into words, so that an
# ENVIRONMENT of several variables keeps only the first: the discovered tests
# get their whole environment from a file ctest reads once it knows them.
set(_tovrika_emulated_environment
    "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;TOVRIKA_RUN_PREFIX=${TOVRIKA_RUN_PREFIX}")
file(WRITE ${CMAKE_BINARY_DIR}/emulated-test-environment.cmake
     "set_tests_properties(\${tovrika_tests_TESTS} PROPERTIES ENVIRONMENT \"${_tovrika_emulated_environment}\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_BINARY_DIR}/emulated-test-environment.cmake)
