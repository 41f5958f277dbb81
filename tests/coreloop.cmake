# The core loop's end-to-end run against the standalone title service starts the service binary, which lives
# next to the test binary.
if(TARGET test_e2e AND TARGET sidestrike-title)
  add_dependencies(test_e2e sidestrike-title)
endif()
