# The end-to-end match through the automation channel (tests/e2e): its checker drives the game binary, so the
# binary is built with it and its path compiled in.
if(TARGET test_e2e AND TARGET sidestrike)
  add_dependencies(test_e2e sidestrike)
  target_compile_definitions(test_e2e PRIVATE SIDESTRIKE_BIN="$<TARGET_FILE:sidestrike>")
endif()
