# Checks the game library's exported JNI entry points (nm) and that the game
# executable does not need libjvm (objdump). Run with cmake -P and
# -DNM= -DOBJDUMP= -DLIBRARY= -DGAME=.

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
foreach(entry JNI_OnLoad
              Java_com_vevuvarede_wrapper_VideoWrapper_onVideoFinished
              Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsLoaded
              Java_com_vevuvarede_wrapper_CreativeWrapper_onBannerAdsFailedToLoad)
  if(NOT symbols MATCHES " T ${entry}\n")
    message(FATAL_ERROR "${LIBRARY} does not export ${entry}")
  endif()
  message(STATUS "exported: ${entry}")
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${GAME} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${GAME}")
endif()
if(headers MATCHES "NEEDED +libjvm")
  message(FATAL_ERROR "${GAME} needs libjvm")
endif()
if(NOT headers MATCHES "NEEDED")
  message(FATAL_ERROR "no dynamic section read from ${GAME}")
endif()
message(STATUS "${GAME} does not need libjvm")
