# Run by CPack after it has written the Windows zip
# (CPACK_POST_BUILD_SCRIPTS): writes the zip once more from the staged
# files (dated and with permissions fixed before packing), its entries in
# name order, dated in UTC, without the builder's user ids, so that it is
# the same from every build of one commit.

set(staged "${CPACK_TEMPORARY_DIRECTORY}")
get_filename_component(top "${staged}" NAME)
get_filename_component(parent "${staged}" DIRECTORY)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "[.]zip$")
        continue()
    endif()
    find_program(KROK_ZIP zip REQUIRED)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${staged}" "${staged}/*")
    list(SORT entries)
    set(names "${top}")
    foreach(entry IN LISTS entries)
        string(APPEND names "\n${top}/${entry}")
    endforeach()
    file(WRITE "${parent}/zip-entries.txt" "${names}\n")
    file(REMOVE "${package}")
    # -X leaves out the extra fields with user ids and exact times; the
    # entries' DOS times are local time, which UTC makes the same anywhere.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                            ${KROK_ZIP} -q -X -9 "${package}" -@
                    INPUT_FILE "${parent}/zip-entries.txt"
                    WORKING_DIRECTORY "${parent}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
