# Host bridge tests against a real Java VM.
#
# The game itself never links libjvm: on Android the VM comes from the host
# application, and on the desktop the game runs without one (NoHostCalls, or
# the desktop host). Only the tests build the JNI call facility a second time
# with the JDK's headers (TOVRIKA_WITH_JNI):
#  - tovrika_tests gets it and libjvm, and creates one VM in-process;
#  - libtovrika_jni_run.so is the game library as a JVM loads it, with a few
#    test hooks; a Java program loads it through System.loadLibrary from an
#    isolated class loader, as Android does.
# Without a JDK at configure time the JVM tests report themselves skipped.

option(TOVRIKA_JVM_TESTS "Test the host bridge against a JDK when one is found" ON)
set(TOVRIKA_JNI_TESTS OFF)
if(TOVRIKA_TESTS AND TOVRIKA_JVM_TESTS)
  find_program(TOVRIKA_JAVAC javac)
  if(TOVRIKA_JAVAC)
    # /usr/bin/javac is a chain of links; FindJNI needs the JDK's own folder.
    file(REAL_PATH "${TOVRIKA_JAVAC}" _tovrika_javac_real)
    get_filename_component(_tovrika_java_bin "${_tovrika_javac_real}" DIRECTORY)
    get_filename_component(JAVA_HOME "${_tovrika_java_bin}" DIRECTORY)
    find_package(JNI COMPONENTS JVM)
    find_program(TOVRIKA_JAVA java HINTS "${_tovrika_java_bin}" NO_DEFAULT_PATH)
    if(JNI_FOUND AND TOVRIKA_JAVA)
      set(TOVRIKA_JNI_TESTS ON)
    endif()
  endif()
endif()
if(NOT TOVRIKA_JNI_TESTS)
  message(STATUS "Host bridge: no JDK found (or TOVRIKA_JVM_TESTS is off), the JVM tests are skipped")
  return()
endif()
message(STATUS "Host bridge: JVM tests with the JDK in ${JAVA_HOME}")

# The game's objects also go into a shared library, as on Android.
set_target_properties(engine core host scenes app PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The facility and the entry points, compiled with the VM in reach.
add_library(tovrika_jni OBJECT
  ${CMAKE_SOURCE_DIR}/engine/jni/JniCall.cpp
  ${CMAKE_SOURCE_DIR}/engine/jni/JniHostCalls.cpp
  ${CMAKE_SOURCE_DIR}/host/JniEntryPoints.cpp)
target_compile_definitions(tovrika_jni PUBLIC TOVRIKA_WITH_JNI)
target_compile_options(tovrika_jni PRIVATE ${TOVRIKA_WARNINGS})
target_link_libraries(tovrika_jni PUBLIC host JNI::JNI)
set_target_properties(tovrika_jni PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Test host classes: the host's classes (recording every call) and the
# isolated run, then the launcher that starts it from its own class loader.
set(TOVRIKA_JAVA_HOST_CLASSES ${CMAKE_BINARY_DIR}/java/host)
set(TOVRIKA_JAVA_LAUNCHER_CLASSES ${CMAKE_BINARY_DIR}/java/launcher)
file(GLOB_RECURSE _tovrika_host_java CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jni/java/*.java)
file(GLOB_RECURSE _tovrika_launcher_java CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/jni/launcher/*.java)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/java/classes.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TOVRIKA_JAVA_HOST_CLASSES} ${TOVRIKA_JAVA_LAUNCHER_CLASSES}
  COMMAND ${TOVRIKA_JAVAC} -Xlint:all -Werror -encoding UTF-8 -d ${TOVRIKA_JAVA_HOST_CLASSES}
          ${_tovrika_host_java}
  COMMAND ${TOVRIKA_JAVAC} -Xlint:all -Werror -encoding UTF-8 -d ${TOVRIKA_JAVA_LAUNCHER_CLASSES}
          ${_tovrika_launcher_java}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/java/classes.stamp
  DEPENDS ${_tovrika_host_java} ${_tovrika_launcher_java}
  COMMENT "Compiling the Java test host classes"
  VERBATIM)
add_custom_target(tovrika_java_classes ALL DEPENDS ${CMAKE_BINARY_DIR}/java/classes.stamp)

# In-process VM for the GoogleTest suite; both it and the game library as the
# JVM loads it count the local references they make (LocalRefCounter).
set(TOVRIKA_LOCAL_REF_COUNTER ${CMAKE_SOURCE_DIR}/tests/jni/LocalRefCounter.cpp)
target_sources(tovrika_tests PRIVATE ${TOVRIKA_LOCAL_REF_COUNTER})
target_link_libraries(tovrika_tests PRIVATE tovrika_jni JNI::JVM)
target_compile_definitions(tovrika_tests PRIVATE
  TOVRIKA_JAVA_CLASS_PATH="${TOVRIKA_JAVA_HOST_CLASSES}")
add_dependencies(tovrika_tests tovrika_java_classes)

# The game library as the JVM loads it.
add_library(tovrika_jni_run SHARED ${CMAKE_SOURCE_DIR}/tests/jni/GameHarness.cpp
            ${TOVRIKA_LOCAL_REF_COUNTER})
target_compile_options(tovrika_jni_run PRIVATE ${TOVRIKA_WARNINGS})
target_include_directories(tovrika_jni_run PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tovrika_jni_run PRIVATE app tovrika_jni)
set_target_properties(tovrika_jni_run PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/jni)
add_dependencies(tovrika_jni_run tovrika_java_classes)

# The exported entry points survive linking; the game stays free of libjvm.
add_test(NAME host.Linkage
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP}
          -DLIBRARY=$<TARGET_FILE:tovrika_jni_run> -DGAME=$<TARGET_FILE:tovrika>
          -P ${CMAKE_SOURCE_DIR}/tests/jni/CheckLinkage.cmake)

# The game library loaded by a Java program, with -Xcheck:jni; a failed check
# or any warning fails the run. A sanitized library needs the sanitizer
# runtime loaded first.
set(_tovrika_java_run_env "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
if(TOVRIKA_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _tovrika_libasan OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND _tovrika_java_run_env "LD_PRELOAD=${_tovrika_libasan}" "ASAN_OPTIONS=detect_leaks=0")
endif()
add_test(NAME host.IsolatedJavaRun
  COMMAND ${TOVRIKA_JAVA} -Xcheck:jni -Xmx64m
          -Djava.library.path=$<TARGET_FILE_DIR:tovrika_jni_run>
          -cp ${TOVRIKA_JAVA_LAUNCHER_CLASSES}
          com.vevuvarede.launcher.IsolatedLaunch ${TOVRIKA_JAVA_HOST_CLASSES})
set_tests_properties(host.IsolatedJavaRun PROPERTIES
  FAIL_REGULAR_EXPRESSION "WARNING;[Ww]arning:;FAIL "
  ENVIRONMENT "${_tovrika_java_run_env}")
