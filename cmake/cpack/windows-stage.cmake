# Run by CPack before it packs the Windows zip or installer
# (CPACK_PRE_BUILD_SCRIPTS), so that both are the same from every build of
# one commit. CPack stages the files with permissions from the umask and
# dates from the clock, and lists them in the order the staging file system
# gives. Here the staged files get fixed permissions (directories and
# executables 0755, the rest 0644) and the release's date
# (CPACK_KROK_RELEASE_EPOCH); for the installer, its files are listed in
# name order in files.nsh beside the staging folder, which the installer's
# template includes.

set(staged "${CPACK_TEMPORARY_DIRECTORY}")
get_filename_component(parent "${staged}" DIRECTORY)

find_program(KROK_CHMOD chmod REQUIRED)
find_program(KROK_FIND find REQUIRED)
execute_process(COMMAND ${KROK_CHMOD} -R u=rwX,go=rX "${staged}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${KROK_FIND} "${staged}" -exec touch --no-dereference
                        --date=@${CPACK_KROK_RELEASE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)

if(CPACK_GENERATOR STREQUAL "NSIS")
    # Installed folder by folder; removed file by file, then the folders,
    # deepest first, each only if empty.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${staged}" "${staged}/*")
    list(SORT entries)
    set(install "")
    set(remove "")
    set(folders "")
    set(out_path "-")
    foreach(entry IN LISTS entries)
        string(REPLACE "/" "\\" windows "${entry}")
        if(IS_DIRECTORY "${staged}/${entry}")
            list(PREPEND folders "${windows}")
            continue()
        endif()
        get_filename_component(folder "${entry}" DIRECTORY)
        string(REPLACE "/" "\\" folder "${folder}")
        if(NOT folder STREQUAL out_path)
            set(out_path "${folder}")
            if(folder)
                string(APPEND install "  SetOutPath \"$INSTDIR\\${folder}\"\n")
            else()
                string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
            endif()
        endif()
        string(APPEND install "  File \"${staged}/${entry}\"\n")
        string(APPEND remove "  Delete \"$INSTDIR\\${windows}\"\n")
    endforeach()
    foreach(folder IN LISTS folders)
        string(APPEND remove "  RMDir \"$INSTDIR\\${folder}\"\n")
    endforeach()
    file(WRITE "${parent}/files.nsh"
         "; The installer's files in name order, written before packing.\n"
         "!macro KROK_INSTALL_FILES\n${install}  SetOutPath \"$INSTDIR\"\n!macroend\n"
         "!macro KROK_REMOVE_FILES\n${remove}!macroend\n")
endif()
