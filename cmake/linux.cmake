# The Linux installation of the game, included by the top-level
# CMakeLists.txt: the program in the games folder, its desktop entry, icon,
# AppStream metainfo, manual page, licence and changelog, and a Debian
# package of all that (cpack -G DEB in the build folder).

# Games go to <prefix>/games, as Debian installs them (/usr/games).
set(KROK_INSTALL_GAMESDIR games)
install(TARGETS Rechenkrok RUNTIME DESTINATION ${KROK_INSTALL_GAMESDIR})

# Stripped as Debian strips (dh_strip): besides the symbols, the compiler's
# .comment and the .note section go, which the package needs none of.
install(CODE "set(KROK_STRIP [[${CMAKE_STRIP}]])")
install(CODE "set(KROK_INSTALLED_PROGRAM [[${KROK_INSTALL_GAMESDIR}/${KROK_EXECUTABLE}]])")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND "${KROK_STRIP}" --remove-section=.comment --remove-section=.note
                                --strip-unneeded "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KROK_INSTALLED_PROGRAM}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
]])

# The screenshots for software centres, by their place in the source tree:
# file, English caption, German caption. AppStream wants them as web
# addresses, so the metainfo names them once the project has a home that
# serves its tree (KROK_HOME_URL), and leaves them out until then.
set(KROK_HOME_URL "" CACHE STRING "Web address serving the source tree; the metainfo's screenshots lie under it")
set(KROK_SCREENSHOTS
    "docs/both-windows.png|The main window and the rules window|Das Hauptfenster und das Regelfenster"
    "docs/game-in-progress.png|A game in progress|Ein Spiel im Gang"
    "docs/game-over.png|The end of a game|Das Ende eines Spiels")
foreach(bild IN LISTS KROK_SCREENSHOTS)
    string(REGEX REPLACE "[|].*" "" pfad "${bild}")
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${pfad})
        message(FATAL_ERROR "Screenshot ${pfad} is not in the source tree")
    endif()
endforeach()
set(KROK_SCREENSHOTS_XML "")
if(KROK_HOME_URL)
    string(REGEX REPLACE "/+$" "" krok_home "${KROK_HOME_URL}")
    string(APPEND KROK_SCREENSHOTS_XML "  <url type=\"homepage\">${krok_home}</url>\n  <screenshots>\n")
    set(art " type=\"default\"")
    foreach(bild IN LISTS KROK_SCREENSHOTS)
        string(REPLACE "|" ";" bild "${bild}")
        list(GET bild 0 pfad)
        list(GET bild 1 text_en)
        list(GET bild 2 text_de)
        string(APPEND KROK_SCREENSHOTS_XML
            "    <screenshot${art}>\n"
            "      <caption>${text_en}</caption>\n"
            "      <caption xml:lang=\"de\">${text_de}</caption>\n"
            "      <image>${krok_home}/${pfad}</image>\n"
            "    </screenshot>\n")
        set(art "")
    endforeach()
    string(APPEND KROK_SCREENSHOTS_XML "  </screenshots>\n")
endif()
configure_file(desktop/rechenkrok.metainfo.xml.in ${KROK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KROK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry starts the program by its full path, which is known only
# when it is installed (the prefix of cmake --install --prefix, of the
# package): games folders are not on every session's PATH. The entry is
# written then, from the one generated here.
set(KROK_INSTALLED_EXECUTABLE "@KROK_INSTALLED_EXECUTABLE@")
configure_file(desktop/rechenkrok.desktop.in ${KROK_APP_ID}.desktop.in @ONLY)
install(CODE "set(KROK_DESKTOP_ENTRY [[${CMAKE_CURRENT_BINARY_DIR}/${KROK_APP_ID}.desktop.in]])")
install(CODE "set(KROK_DESKTOP_DIR [[${CMAKE_INSTALL_DATADIR}/applications]])")
install(CODE "set(KROK_APP_ID [[${KROK_APP_ID}]])")
install(CODE [[
    file(READ "${KROK_DESKTOP_ENTRY}" eintrag)
    string(REPLACE "@KROK_INSTALLED_EXECUTABLE@" "${CMAKE_INSTALL_PREFIX}/${KROK_INSTALLED_PROGRAM}"
           eintrag "${eintrag}")
    set(ziel "${CMAKE_INSTALL_PREFIX}/${KROK_DESKTOP_DIR}/${KROK_APP_ID}.desktop")
    message(STATUS "Installing: $ENV{DESTDIR}${ziel}")
    file(WRITE "$ENV{DESTDIR}${ziel}" "${eintrag}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${ziel}")
]])

set(KROK_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
add_custom_command(
    OUTPUT ${KROK_ICON_DIR}/hicolor/32x32/apps/${KROK_APP_ID}.png
    COMMAND icon-export ${KROK_ICON_DIR} ${KROK_APP_ID}
    DEPENDS icon-export
    COMMENT "Writing the program icon in the icon theme's sizes")
add_custom_target(krok_icons ALL DEPENDS ${KROK_ICON_DIR}/hicolor/32x32/apps/${KROK_APP_ID}.png)
install(DIRECTORY ${KROK_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page (German, section 6 for games) and the changelog are
# installed compressed, as Debian wants them: gzip -9 without a name or time
# in the header, so the package is the same from every build.
find_program(KROK_GZIP gzip REQUIRED)
# The maintainer is named in the changelog as well as in the package, so it
# is known before the changelog is written.
set(KROK_MAINTAINER "${KROK_DEVELOPER} <${KROK_PACKAGE}@${KROK_PACKAGE}.invalid>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"; the default is no one's address")
configure_file(desktop/rechenkrok.6.in man/${KROK_EXECUTABLE}.6 @ONLY)
configure_file(desktop/changelog.in doc/changelog @ONLY)
set(krok_gz)
foreach(datei man/${KROK_EXECUTABLE}.6 doc/changelog)
    set(gz ${CMAKE_CURRENT_BINARY_DIR}/${datei}.gz)
    add_custom_command(
        OUTPUT ${gz}
        COMMAND ${KROK_GZIP} -9n -c ${CMAKE_CURRENT_BINARY_DIR}/${datei} > ${gz}
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${datei}
        COMMENT "Compressing ${datei}")
    list(APPEND krok_gz ${gz})
endforeach()
add_custom_target(krok_docs ALL DEPENDS ${krok_gz})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${KROK_EXECUTABLE}.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(KROK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${KROK_PACKAGE})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz DESTINATION ${KROK_INSTALL_DOCDIR})
# The licence in Debian's machine-readable form; it points to the system's
# copy of the GPL, which the source tree carries as LICENSE.
install(FILES desktop/copyright DESTINATION ${KROK_INSTALL_DOCDIR})

# A Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME ${KROK_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${KROK_DEVELOPER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KROK_SUMMARY_EN}")
set(CPACK_PACKAGE_DESCRIPTION "${KROK_DESCRIPTION_EN}")
set(CPACK_PACKAGE_CONTACT "${KROK_MAINTAINER}")
# The package installs under /usr, with that prefix seen by the install
# rules (the desktop entry names the program's path) and the files staged
# through DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(KROK_HOME_URL)
    set(CPACK_PACKAGE_HOMEPAGE_URL "${KROK_HOME_URL}")
endif()
# The libraries the program links are found by dpkg-shlibdeps, with the
# versions their symbols need. That includes the platform plugins for X11
# and offscreen, which are in libqt6gui6, and the tie to the exact Qt it was
# built with: the window layer uses Qt's private platform window interface,
# whose symbols Debian's Qt maps to its ABI package, qt6-base-abi
# (= the Qt version installed here).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (context menus, key names) come in German from Debian's
# qt6-translations-l10n, without which they stay English; without an X
# display (a Wayland session without XWayland) the program runs through Qt's
# Wayland plugin; Liberation Sans stands in for "MS Sans Serif", the font
# the windows are laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
# Written once more by dpkg-deb, the same from every build of one commit,
# dated by the release.
set(CPACK_KROK_RELEASE_EPOCH ${KROK_RELEASE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack/deb-rewrite.cmake)
include(CPack)
