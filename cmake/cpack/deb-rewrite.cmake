# Run by CPack after it has written the Debian package
# (CPACK_POST_BUILD_SCRIPTS): writes the package once more with dpkg-deb, so
# that it is the same from every build of one commit. CPack takes each
# file's and directory's permissions from the umask, the archive members'
# modes too, and counts each directory's size on the file system it stages
# on into Installed-Size. (It dates every entry by SOURCE_DATE_EPOCH, which
# the installation sets to the release's time.) Here the permissions become
# Debian's (directories and executables 0755, other files 0644),
# Installed-Size is counted as dpkg-gencontrol counts it, and dpkg-deb
# writes the archive with its members in name order, owned by root and
# dated by the release (CPACK_KROK_RELEASE_EPOCH).
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "[.]deb$")
        continue()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_KROK_RELEASE_EPOCH})
    find_program(KROK_DPKG_DEB dpkg-deb REQUIRED)
    set(tree "${deb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND ${KROK_DPKG_DEB} --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    # Debian's permissions: u=rwX,go=rX leaves the execute bits on
    # directories and on what is executable, and makes the rest 0644.
    find_program(KROK_CHMOD chmod REQUIRED)
    execute_process(COMMAND ${KROK_CHMOD} -R u=rwX,go=rX "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    # dpkg-gencontrol: each directory (the package's root among them) and
    # each other object that is not a file one KiB, each file or symbolic
    # link its size in whole KiB, rounded up.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
    list(FILTER entries EXCLUDE REGEX "^${tree}/DEBIAN(/|$)")
    set(kib 1)
    foreach(entry IN LISTS entries)
        if(IS_SYMLINK "${entry}")
            file(READ_SYMLINK "${entry}" target)
            string(LENGTH "${target}" size)
        elseif(IS_DIRECTORY "${entry}")
            set(size 1)
        else()
            file(SIZE "${entry}" size)
        endif()
        math(EXPR kib "${kib} + (${size} + 1023) / 1024")
    endforeach()

    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")

    file(REMOVE "${deb}")
    execute_process(COMMAND ${KROK_DPKG_DEB} --root-owner-group -Zgzip -z9 --build "${tree}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
