# The Windows build of the game, included by the top-level CMakeLists.txt:
# Rechenkrok.exe with its icon, version information and manifest, and a
# package that holds everything it needs beside it (cpack -G ZIP, cpack -G
# NSIS).
#
# Cross-built with cmake/mingw-w64.cmake, programs of the build (icon-export)
# run through Wine; scripts/windows sets Wine up so it finds the Qt and mingw
# DLLs (WINEPATH).

# The icon file is drawn at build time from the one program icon.
set(KROK_ICO ${CMAKE_CURRENT_BINARY_DIR}/${KROK_EXECUTABLE}.ico)
add_custom_command(
    OUTPUT ${KROK_ICO}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:icon-export> --ico ${KROK_ICO}
    DEPENDS icon-export
    COMMENT "Writing the program icon as a Windows icon file")
set(KROK_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${KROK_EXECUTABLE}.exe.manifest)
configure_file(desktop/rechenkrok.manifest.in ${KROK_MANIFEST} @ONLY)
configure_file(desktop/rechenkrok.rc.in ${KROK_EXECUTABLE}.rc @ONLY)
target_sources(Rechenkrok PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${KROK_EXECUTABLE}.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${KROK_EXECUTABLE}.rc
    PROPERTIES OBJECT_DEPENDS "${KROK_ICO};${KROK_MANIFEST}")

# The package is flat: the exe and the DLLs in one folder, as Windows finds
# DLLs beside the exe; Qt's plugins and translations in their folders below
# it, which qt.conf names.
install(TARGETS Rechenkrok RUNTIME DESTINATION .)

get_target_property(KROK_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(KROK_QT_BIN ${KROK_QT_CORE_DLL} DIRECTORY)
get_filename_component(KROK_QT_PREFIX ${KROK_QT_BIN} DIRECTORY)
install(FILES ${KROK_QT_BIN}/Qt6Core.dll ${KROK_QT_BIN}/Qt6Gui.dll ${KROK_QT_BIN}/Qt6Widgets.dll
        DESTINATION .)
install(FILES ${KROK_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/qt.conf DESTINATION .)

# Qt's own German texts (buttons of its dialogs, context menus) come from
# Debian's qt6-translations-l10n: .qm files are the same on every system.
set(KROK_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "Folder of Qt's .qm files")
if(NOT EXISTS ${KROK_QT_TRANSLATIONS}/qtbase_de.qm)
    message(FATAL_ERROR "qtbase_de.qm not in ${KROK_QT_TRANSLATIONS} (Debian: qt6-translations-l10n)")
endif()
install(FILES ${KROK_QT_TRANSLATIONS}/qtbase_de.qm DESTINATION translations)

# The build folder holds the programs (the game and its tests) as the package
# does: Qt's German texts in translations/ beside them, named by a qt.conf.
# Its Qt is the cross-built one where it lies, so the qt.conf here names that
# prefix; the build's programs run under Wine, which sees the build machine's
# root as drive Z:.
if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
    set(KROK_PROGRAM_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
else()
    set(KROK_PROGRAM_DIR ${CMAKE_BINARY_DIR})
endif()
if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    set(KROK_RUN_DRIVE Z:)
else()
    set(KROK_RUN_DRIVE "")
endif()
set(KROK_BUILD_QT_PREFIX ${KROK_RUN_DRIVE}${KROK_QT_PREFIX})
set(KROK_BUILD_TRANSLATIONS ${KROK_RUN_DRIVE}${KROK_PROGRAM_DIR}/translations)
configure_file(cmake/qt-build.conf.in ${KROK_PROGRAM_DIR}/qt.conf @ONLY)
add_custom_command(
    OUTPUT ${KROK_PROGRAM_DIR}/translations/qtbase_de.qm
    COMMAND ${CMAKE_COMMAND} -E copy ${KROK_QT_TRANSLATIONS}/qtbase_de.qm
            ${KROK_PROGRAM_DIR}/translations/qtbase_de.qm
    DEPENDS ${KROK_QT_TRANSLATIONS}/qtbase_de.qm
    COMMENT "Copying Qt's German texts beside the programs")
add_custom_target(krok_qt_german ALL DEPENDS ${KROK_PROGRAM_DIR}/translations/qtbase_de.qm)

# The compiler's runtime DLLs that the exe and Qt's DLLs load.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE pfad OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${pfad}" OR NOT EXISTS "${pfad}")
        message(FATAL_ERROR "${dll} of the compiler not found")
    endif()
    install(FILES ${pfad} DESTINATION .)
endforeach()

# Debian ships the compiler's DLLs with their symbols; the package strips
# every DLL it copies, as it strips the exe (cpack, cmake --install --strip).
install(CODE "set(KROK_STRIP [[${CMAKE_STRIP}]])")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
        foreach(dll IN LISTS dlls)
            execute_process(COMMAND "${KROK_STRIP}" --strip-unneeded "${dll}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])

# The game's own licence, the GPL, beside the exe (with Windows' line ends,
# so that Notepad shows it as written); the installer shows it before it
# installs.
set(KROK_LICENSE_TXT ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE krok_lizenz)
string(REPLACE "\n" "\r\n" krok_lizenz "${krok_lizenz}")
file(WRITE ${KROK_LICENSE_TXT} "${krok_lizenz}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
install(FILES ${KROK_LICENSE_TXT} DESTINATION .)
set(CPACK_RESOURCE_FILE_LICENSE ${KROK_LICENSE_TXT})

# Qt is under the LGPL and shipped as DLLs that users may replace; the
# licence texts travel with them, and so does where their source is: Debian's
# source package the DLLs were built from (KROK_QT_SOURCE, package=version,
# given by scripts/windows) and the one patch applied to it.
install(DIRECTORY ${KROK_QT_PREFIX}/LICENSES/ DESTINATION licenses/Qt)
set(KROK_QT_SOURCE "" CACHE STRING "Debian's source package of the Qt built for Windows, as package=version")
set(KROK_QT_PATCH "" CACHE FILEPATH "The patch applied to that source")
if(KROK_QT_SOURCE AND KROK_QT_PATCH)
    get_filename_component(krok_patch_name ${KROK_QT_PATCH} NAME)
    set(KROK_QT_SOURCE_TXT ${CMAKE_CURRENT_BINARY_DIR}/Qt-SOURCE.txt)
    string(REPLACE "=" " version " krok_qt_quelle "${KROK_QT_SOURCE}")
    string(CONCAT krok_text
        "The Qt DLLs beside Rechenkrok.exe (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll
"
        "and platforms/qwindows.dll) are Qt ${Qt6_VERSION}, under the GNU LGPL version 3
"
        "(LGPL-3.0-only.txt in this folder). They were cross-built with mingw-w64 from
"
        "Debian's source package ${krok_qt_quelle}, as Debian publishes it
"
        "(apt-get source ${KROK_QT_SOURCE}, or https://snapshot.debian.org/package/qt6-base/),
"
        "with the one change in ${krok_patch_name} in this folder applied.
"
        "The script that builds them is scripts/windows in the game's source.
"
        "You may replace the DLLs with your own build of Qt ${Qt6_VERSION}.
")
    file(WRITE ${KROK_QT_SOURCE_TXT} "${krok_text}")
    install(FILES ${KROK_QT_SOURCE_TXT} DESTINATION licenses/Qt RENAME SOURCE.txt)
    install(FILES ${KROK_QT_PATCH} DESTINATION licenses/Qt)
endif()
foreach(paket gcc-mingw-w64-base mingw-w64-common)
    if(EXISTS /usr/share/doc/${paket}/copyright)
        install(FILES /usr/share/doc/${paket}/copyright DESTINATION licenses/${paket})
    endif()
endforeach()

set(CPACK_PACKAGE_NAME ${KROK_EXECUTABLE})
set(CPACK_PACKAGE_VENDOR "${KROK_DEVELOPER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KROK_SUMMARY_DE}")
set(CPACK_PACKAGE_FILE_NAME ${KROK_EXECUTABLE}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${KROK_EXECUTABLE}")
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)
# The installer: the project's own template (cmake/NSIS.template.in) in
# place of CPack's; its start menu entry starts Rechenkrok.exe under the
# game's name, and its entry among the installed programs keeps one key
# across versions.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${KROK_EXECUTABLE})
set(CPACK_NSIS_PACKAGE_NAME "${KROK_NAME_DE}")
set(CPACK_NSIS_DISPLAY_NAME "${KROK_NAME_DE}")
set(CPACK_NSIS_INSTALLED_ICON_NAME ${KROK_EXECUTABLE}.exe)
set(CPACK_NSIS_MUI_ICON ${KROK_ICO})
set(CPACK_NSIS_MUI_UNIICON ${KROK_ICO})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/cmake)
# The same zip and installer from every build of one commit: the staged
# files with fixed permissions and the release's date, the installer's list
# and the zip's entries in name order.
set(CPACK_KROK_RELEASE_EPOCH ${KROK_RELEASE_EPOCH})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack/windows-stage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack/zip-rewrite.cmake)
include(CPack)
