# The program folder a site runs from is not the build tree: `cmake --install
# build --prefix DIR` puts the program's files into DIR (./run.sh: ~/GT430)
# and leaves everything else there alone: the database, setting.dat,
# GT430.waiting, Pictures/, the COMn links and the log. The program finds its
# files beside its executable, so they lie in DIR itself.
install(TARGETS gt430 gt430-newdb gt430-report gt430-simulator gt430-backup RUNTIME DESTINATION .)
install(FILES ${GT430_DICTIONARY} DESTINATION .)
# A page the new help no longer has goes with the old help.
install(CODE "file(REMOVE_RECURSE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/help\")")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/help/ DESTINATION help)

# The icon at the sizes a menu looks for, drawn at build time from its SVG.
set(GT430_ICON ${CMAKE_SOURCE_DIR}/data/pictures/gt430.svg)
set(GT430_ICON_SIZES 16 22 24 32 48 64 128 256)
set(GT430_ICONS_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(render-icons ${CMAKE_SOURCE_DIR}/tools/icons/render.cpp)
target_link_libraries(render-icons PRIVATE Qt6::Gui Qt6::Svg gt430warnings)
set_target_properties(render-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/buildtools)
set(GT430_ICON_FILES ${GT430_ICONS_DIR}/scalable/apps/gt430.svg)
foreach(size IN LISTS GT430_ICON_SIZES)
  list(APPEND GT430_ICON_FILES ${GT430_ICONS_DIR}/${size}x${size}/apps/gt430.png)
endforeach()
add_custom_command(OUTPUT ${GT430_ICON_FILES}
  COMMAND render-icons ${GT430_ICON} ${GT430_ICONS_DIR} ${GT430_ICON_SIZES}
  COMMAND ${CMAKE_COMMAND} -E copy ${GT430_ICON} ${GT430_ICONS_DIR}/scalable/apps/gt430.svg
  DEPENDS render-icons ${GT430_ICON}
  COMMENT "Drawing the icon")
add_custom_target(program_icons ALL DEPENDS ${GT430_ICON_FILES})

# The desktop's menu entry and the icon, for the user who installs: into
# $XDG_DATA_HOME (~/.local/share), naming the executable in the prefix.
#   cmake --install build --prefix DIR --component menu
# and the entry that starts the program at login, into $XDG_CONFIG_HOME/autostart:
#   cmake --install build --prefix DIR --component autostart
foreach(kind menu autostart)
  install(CODE "set(GT430_ENTRY_KIND ${kind})
set(GT430_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/data/desktop/gt430.desktop.in\")
set(GT430_ICONS_DIR \"${GT430_ICONS_DIR}\")"
    COMPONENT ${kind} EXCLUDE_FROM_ALL)
  install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake COMPONENT ${kind} EXCLUDE_FROM_ALL)
endforeach()
