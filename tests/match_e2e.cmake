# The end-to-end match through the automation channel (tests/e2e): its checker drives the game binary, so the
# binary is built with it and its path compiled in. The autoplay bot plays two matches from the menu and reports
# each; under a virtual X display the game runs in a window and leaves a screenshot of a match in progress.
if(TARGET test_e2e AND TARGET sidestrike)
  add_dependencies(test_e2e sidestrike)
  target_compile_definitions(test_e2e PRIVATE SIDESTRIKE_BIN="$<TARGET_FILE:sidestrike>")
endif()
if(TARGET sidestrike)
  # Each run starts on an empty data folder: a new account with full energy.
  add_test(NAME match_data_reset COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/match-autoplay-data
           ${CMAKE_BINARY_DIR}/match-window-data ${CMAKE_BINARY_DIR}/match-energy-data)
  set_tests_properties(match_data_reset PROPERTIES FIXTURES_SETUP match_data)
  add_test(NAME match_autoplay COMMAND sidestrike --headless --autoplay 2 --seed 4
           --data-dir ${CMAKE_BINARY_DIR}/match-autoplay-data)
  set_tests_properties(match_autoplay PROPERTIES FIXTURES_REQUIRED match_data
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" TIMEOUT 120
    PASS_REGULAR_EXPRESSION "\"match\":1,\"score\":[0-9.e+]+,.*\n.*\"match\":2,\"score\":[0-9.e+]+")
  # Five energy start five matches; the bot then says why it stops and ends the run with a failure code.
  add_test(NAME match_autoplay_out_of_energy COMMAND sidestrike --headless --autoplay 6 --seed 4
           --data-dir ${CMAKE_BINARY_DIR}/match-energy-data)
  set_tests_properties(match_autoplay_out_of_energy PROPERTIES FIXTURES_REQUIRED match_data
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" TIMEOUT 120
    PASS_REGULAR_EXPRESSION "\"match\":5,.*\n.*no energy left to start a match")
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME match_window_xvfb COMMAND ${XVFB_RUN} -a $<TARGET_FILE:sidestrike> --autoplay 1 --seed 4
             --frames 330 --screenshot ${CMAKE_BINARY_DIR}/match-fever.png
             --data-dir ${CMAKE_BINARY_DIR}/match-window-data)
    set_tests_properties(match_window_xvfb PROPERTIES FIXTURES_REQUIRED match_data ENVIRONMENT "SDL_AUDIODRIVER=dummy;${SIDESTRIKE_WINDOW_TEST_ENV}" TIMEOUT 120
      PASS_REGULAR_EXPRESSION "screenshot written")
  endif()
endif()
