# The monkey in CI: a short run on a fixed seed (random touches, drags, back
# keys, trips to the background and host events over every scene, each life on
# one of its screens, with the game's invariants checked after every burst),
# every script of a fault it once found, replayed, and a check that its taps
# cover the whole visible screen of each size. The long run is scripts/monkey.
# The game's frames are the cost (one core, whatever the machine has): 20,000
# events took 15 s in a normal build; under the sanitizers (a Debug build) 20,000 took 160 s, so the
# sanitizer build runs 12,000 (about 95 s).

if(TOVRIKA_TESTS)
  find_program(TOVRIKA_PYTHON python3 HINTS /usr/bin)
  if(TOVRIKA_PYTHON)
    set(_monkey ${TOVRIKA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/monkey.py
        --game $<TARGET_FILE:tovrika> --assets ${TOVRIKA_ASSET_DIR})
    if(TOVRIKA_SANITIZE)
      set(_monkey_events 12000)
    else()
      set(_monkey_events 20000)
    endif()
    add_test(NAME Monkey.ShortRunOnAFixedSeedFindsNoFault
             COMMAND ${_monkey} --seed 1 --events ${_monkey_events} --shrink-seconds 120
                     --out ${CMAKE_BINARY_DIR}/monkey-faults)
    add_test(NAME Monkey.EveryKeptCaseReplaysClean
             COMMAND ${_monkey} --replay ${CMAKE_SOURCE_DIR}/tests/monkey_cases)
    add_test(NAME Monkey.EveryScreenIsTappedWhole
             COMMAND ${TOVRIKA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/test_monkey.py
                     $<TARGET_FILE:tovrika> ${TOVRIKA_ASSET_DIR})
    set(_monkey_environment "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
    if(TOVRIKA_RUN_PREFIX)
      # A cross build's game runs under its emulator (cmake/emulator.cmake).
      list(APPEND _monkey_environment "TOVRIKA_RUN_PREFIX=${TOVRIKA_RUN_PREFIX}")
    endif()
    set_tests_properties(Monkey.ShortRunOnAFixedSeedFindsNoFault Monkey.EveryKeptCaseReplaysClean
                         Monkey.EveryScreenIsTappedWhole
                         PROPERTIES ENVIRONMENT "${_monkey_environment}" TIMEOUT 900)
  else()
    message(STATUS "Monkey: no python3, the monkey tests are skipped")
  endif()
endif()
