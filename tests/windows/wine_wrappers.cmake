# Commands that run the Windows programs under Wine, for tests that take a program as
# an argument: BUILD_DIR/cadrelle-wine and BUILD_DIR/cadrelle-run-wine. The Wine
# prefix and server are set up by tests/windows/run.
foreach(program cadrelle cadrelle-run)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${program}-wine
    CONTENT "#!/bin/sh\nexec wine \"$<TARGET_FILE:${program}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CADRELLE_WINE_PROGRAM ${CMAKE_BINARY_DIR}/cadrelle-wine)
set(CADRELLE_WINE_RUNNER ${CMAKE_BINARY_DIR}/cadrelle-run-wine)
