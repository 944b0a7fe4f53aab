# Usage: cmake -P wine_prefix.cmake -- <wine command>...
# Makes the Windows tests' Wine prefix, or brings it up to date, and turns its
# display driver off. The tests run console programs only, and a display
# driver would speak on their standard error when it finds no display: Wine
# 10's Wayland driver writes "XDG_RUNTIME_DIR is invalid or not set" where
# that is unset, before any line of the program's own.
include(${CMAKE_CURRENT_LIST_DIR}/command_after_separator.cmake)
command_after_separator(wine)
execute_process(COMMAND ${wine} wineboot --update COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${wine} reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f
    COMMAND_ERROR_IS_FATAL ANY)
