# End-to-end checks of the game binary: the content check, the automation channel (a scripted click with a
# screenshot, a malformed line), and a real window on a virtual X display.
if(TARGET sidestrike)
  set(e2e_dir ${CMAKE_CURRENT_SOURCE_DIR}/app/e2e)
  add_test(NAME e2e_check_content COMMAND sidestrike --check-content)
  add_test(NAME e2e_script_click COMMAND bash ${e2e_dir}/script_click.sh $<TARGET_FILE:sidestrike>)
  add_test(NAME e2e_script_malformed COMMAND bash ${e2e_dir}/script_malformed.sh $<TARGET_FILE:sidestrike>)
  set_tests_properties(e2e_check_content e2e_script_click e2e_script_malformed PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" TIMEOUT 120)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME e2e_window_xvfb COMMAND bash ${e2e_dir}/window_xvfb.sh $<TARGET_FILE:sidestrike>
      ${CMAKE_BINARY_DIR}/e2e-window.png)
    set_tests_properties(e2e_window_xvfb PROPERTIES TIMEOUT 120 ENVIRONMENT "${SIDESTRIKE_WINDOW_TEST_ENV}")
  endif()
endif()
