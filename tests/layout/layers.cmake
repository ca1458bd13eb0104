# The layers' include order, checked on every source file: run as
#   cmake -DSOURCE=<source tree> -P layers.cmake
# A file may include the project's own headers only from its own layer and
# the layers below it, and the window system's headers only in its own file.

# layer: folder below the source tree, and the prefixes of the project's
# headers ("#include "..."") its files may include.
set(layers
    "game|spielstand.h|spielende.h"
    "platform/windowing/rules|windowing/rules/"
    "platform/windowing/native|windowing/native/|windowing/qtwindow.h|windowing/windowsframe.h"
    "platform/windowing|windowing/"
    "platform/widgets|widgets/|windowing/outerframe.h|windowing/rules/"
    "platform/forms|forms/|widgets/|windowing/"
    "ui|ui_|U|KrokIcon.h|forms/|widgets/|windowing/outerframe.h|spielstand.h|spielende.h"
)
# Qt headers a rules file may include: QtCore's value types and nothing that
# shows a window.
set(rules_qt "QMargins|QPoint|QRect|QSize|QString|QByteArray|QList|QtGlobal|qglobal.h")

set(faults "")
foreach(entry IN LISTS layers)
    string(REPLACE "|" ";" parts "${entry}")
    list(POP_FRONT parts folder)
    file(GLOB files LIST_DIRECTORIES false "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(RELATIVE_PATH name "${SOURCE}" "${file}")
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif)")
        foreach(line IN LISTS lines)
            if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(header "${CMAKE_MATCH_1}")
                if(header MATCHES "\\.moc$")
                    continue()
                endif()
                set(allowed FALSE)
                foreach(prefix IN LISTS parts)
                    string(FIND "${header}" "${prefix}" at)
                    if(at EQUAL 0)
                        set(allowed TRUE)
                    endif()
                endforeach()
                if(NOT allowed)
                    list(APPEND faults "${name}: includes \"${header}\", above its layer")
                endif()
            elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
                set(header "${CMAKE_MATCH_1}")
                if(header MATCHES "^(xcb/|windows\\.h|dwmapi\\.h|X11/)" AND NOT folder STREQUAL "platform/windowing/native")
                    list(APPEND faults "${name}: includes <${header}>, which only windowing/native may")
                endif()
                if(folder STREQUAL "platform/windowing/rules" AND header MATCHES "^Q" AND NOT header MATCHES "^(${rules_qt})$")
                    list(APPEND faults "${name}: includes <${header}>, but a rule sees no widget and no window")
                endif()
                if(folder STREQUAL "game" AND header MATCHES "^Q")
                    list(APPEND faults "${name}: includes <${header}>, but the game knows nothing of Qt")
                endif()
            elseif(NOT folder STREQUAL "platform/windowing/native" AND line MATCHES "(Q_OS_|_WIN32|__linux|KROK_HAVE_)")
                list(APPEND faults "${name}: \"${line}\": a window system is told apart only in windowing/native")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Include order broken:\n${text}")
endif()
message(STATUS "Every layer includes only its own and lower layers.")
