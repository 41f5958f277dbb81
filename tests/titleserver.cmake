# The durability tests run the standalone service binary next to the test binary.
if(TARGET test_titleserver AND TARGET sidestrike-title)
  add_dependencies(test_titleserver sidestrike-title)
endif()
