# Installation, by default for one user, without root: `cmake --install build`
# puts a self-contained copy under ~/.local unless another prefix is given.
#
#   PREFIX/lib/kadrel/kadrel           the program, with Kadrel.html beside it;
#                                      Kadrel.ini is written there at each exit
#                                      and Kadrel.stats after each game (and
#                                      Kadrel.view when a view choice changes),
#                                      so the folder must belong to the player
#   PREFIX/bin/kadrel                  a relative symbolic link to the program
#   PREFIX/share/applications/...      the menu entry
#   PREFIX/share/icons/hicolor/...     the program icon, 16 to 256 pixels and scalable
#   PREFIX/share/metainfo/...          the AppStream description
#   PREFIX/share/mime/packages/...     the type of a saved game, "*.kadrel"
#   PREFIX/share/man/man6/kadrel.6     the manual page, in French
#
# The program finds its folder from the real path of its executable, so the
# link in bin/ still reads and writes the settings in lib/kadrel/.
#
# Every rule belongs to the component "Kadrel": `--component Kadrel` installs
# the same files but keeps its list in install_manifest_Kadrel.txt, which lets
# the tests install a copy without replacing the list `make uninstall` reads.
#
# With KADREL_SYSTEM_LAYOUT (cmake/Layout.cmake), for every user, under /usr
# unless another prefix is given: the program is PREFIX/games/kadrel, with no
# link, its help page lies in PREFIX/share/games/kadrel/, and the rest goes
# where it goes above; the manual page then names each player's folder.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT KADREL_SYSTEM_LAYOUT)
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Where to install Kadrel" FORCE)
endif()

set(KADREL_APP_ID example.kadrel.Kadrel)
set(KADREL_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/resources/desktop)

install(TARGETS kadrel RUNTIME DESTINATION ${KADREL_PROGRAM_DIR} COMPONENT Kadrel)
install(FILES resources/Kadrel.html DESTINATION ${KADREL_HELP_DIR} COMPONENT Kadrel)

if(KADREL_SYSTEM_LAYOUT)
    set(KADREL_COMMAND ${KADREL_PROGRAM_DIR}/kadrel)
else()
    # The command on the PATH: a link relative to its own folder, right for any prefix.
    set(KADREL_COMMAND bin/kadrel)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
    file(CREATE_LINK ../${KADREL_PROGRAM_DIR}/kadrel ${CMAKE_BINARY_DIR}/install/kadrel SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/install/kadrel DESTINATION bin COMPONENT Kadrel)
endif()

# The menu entry's icon: the program's own 16-pixel picture, the larger ones
# drawn from the scalable icon (resources/icons/make-icons.sh), and the
# scalable icon itself for every other size.
install(FILES resources/MAINICON.png
        DESTINATION share/icons/hicolor/16x16/apps
        RENAME ${KADREL_APP_ID}.png
        COMPONENT Kadrel)
install(FILES resources/icons/kadrel.svg
        DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${KADREL_APP_ID}.svg
        COMPONENT Kadrel)
foreach(size 32 48 64 128 256)
    install(FILES resources/icons/kadrel-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${KADREL_APP_ID}.png
            COMPONENT Kadrel)
endforeach()

# The manual page names the project's version and, for a copy installed for
# every user, where it keeps each player's files and its help page.
set(KADREL_MAN_SYSTEM_LAYOUT 0)
if(KADREL_SYSTEM_LAYOUT)
    set(KADREL_MAN_SYSTEM_LAYOUT 1)
endif()
set(KADREL_MAN_HELP_DIR ${CMAKE_INSTALL_PREFIX}/${KADREL_HELP_DIR})
configure_file(${CMAKE_SOURCE_DIR}/resources/kadrel.6.in ${CMAKE_BINARY_DIR}/install/kadrel.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/kadrel.6 DESTINATION share/man/man6 COMPONENT Kadrel)

# The release it describes is the project's version.
configure_file(${KADREL_DESKTOP_SOURCE}/${KADREL_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/install/${KADREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${KADREL_APP_ID}.metainfo.xml
        DESTINATION share/metainfo
        COMPONENT Kadrel)

# A saved game ("*.kadrel") has a type of its own, which the menu entry
# opens. A package's tools update the desktop's databases (dpkg's triggers);
# a copy installed straight into a folder updates them itself.
install(FILES ${KADREL_DESKTOP_SOURCE}/${KADREL_APP_ID}.mime.xml
        DESTINATION share/mime/packages
        RENAME ${KADREL_APP_ID}.xml
        COMPONENT Kadrel)

# The menu entry starts the installed command by its full path, since
# ~/.local/bin is not on every desktop session's PATH; the prefix is only
# known at install time, so the entry is written then.
install(CODE "
    set(desktop_template \"${KADREL_DESKTOP_SOURCE}/${KADREL_APP_ID}.desktop.in\")
    set(desktop_entry \"${CMAKE_BINARY_DIR}/install/${KADREL_APP_ID}.desktop\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/DesktopExec.cmake\")
    desktop_exec_argument(KADREL_EXEC \"\${CMAKE_INSTALL_PREFIX}/${KADREL_COMMAND}\")
    configure_file(\"\${desktop_template}\" \"\${desktop_entry}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\"
         TYPE FILE FILES \"\${desktop_entry}\")
    if(NOT DEFINED ENV{DESTDIR})
        find_program(update_mime update-mime-database)
        find_program(update_desktop update-desktop-database)
        if(update_mime)
            execute_process(COMMAND \"\${update_mime}\" \"\${CMAKE_INSTALL_PREFIX}/share/mime\")
        endif()
        if(update_desktop)
            execute_process(COMMAND \"\${update_desktop}\" -q
                            \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
        endif()
    endif()
" COMPONENT Kadrel)
