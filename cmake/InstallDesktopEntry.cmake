# Run by `cmake --install` for the components menu and autostart (see
# ProgramInstall.cmake): writes the desktop entry naming the executable in the
# install prefix, and for the menu the icons, into the installing user's
# XDG folders.
function(xdg_home variable fallback result)
  if(DEFINED ENV{${variable}} AND IS_ABSOLUTE "$ENV{${variable}}")
    set(${result} "$ENV{${variable}}" PARENT_SCOPE)
  elseif(DEFINED ENV{HOME} AND IS_ABSOLUTE "$ENV{HOME}")
    set(${result} "$ENV{HOME}/${fallback}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "Neither ${variable} nor HOME names a folder: no place for the desktop entry")
  endif()
endfunction()

set(executable "${CMAKE_INSTALL_PREFIX}/gt430")
if(executable MATCHES "[\n\r]")
  message(FATAL_ERROR "A line break in the program folder's name cannot stand in a desktop entry: ${executable}")
endif()
# Exec takes the path quoted, with \ " ` $ escaped and % doubled; then the
# value's own escape doubles each backslash. TryExec takes the path as a plain value.
string(REPLACE "\\" "\\\\" quoted "${executable}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(GT430_DESKTOP_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" GT430_DESKTOP_TRYEXEC "${executable}")

if(GT430_ENTRY_KIND STREQUAL "autostart")
  xdg_home(XDG_CONFIG_HOME .config config_home)
  set(entry "${config_home}/autostart/gt430.desktop")
else()
  xdg_home(XDG_DATA_HOME .local/share data_home)
  set(entry "${data_home}/applications/gt430.desktop")
  file(INSTALL "${GT430_ICONS_DIR}/" DESTINATION "${data_home}/icons/hicolor")
endif()
message(STATUS "Installing: ${entry}")
configure_file("${GT430_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
