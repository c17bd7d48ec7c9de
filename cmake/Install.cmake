# Install rules, shared by `cmake --install` and the Debian package in debian/.
#
# The program finds its error table beside its own resolved path, so the executable has a
# directory of its own; the command in bin/ is a relative link to it. The table itself is the
# user's to edit, so it is installed as a configuration file in SYSCONFDIR and the program's
# directory holds a link of the table's name to it: the package manager then keeps the user's
# edits across upgrades.

set(ULVOX_COMMAND duzar-ozedozo-ulvox)
set(ULVOX_PROGRAM_DIR libexec/${ULVOX_COMMAND})
set(ULVOX_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)

# Qt comes from the system's library directories: the installed program needs no run path.
set_target_properties(DuzarOzedozoULVOX_v1P PROPERTIES INSTALL_RPATH "")
install(TARGETS DuzarOzedozoULVOX_v1P RUNTIME DESTINATION ${ULVOX_PROGRAM_DIR})

# install(FILES) copies a symbolic link as a link, dangling or not, so each link is made here
# and installed like a file.
set(ulvox_link_dir ${CMAKE_CURRENT_BINARY_DIR}/install-links)
function(ulvox_install_link name target destination)
    file(MAKE_DIRECTORY ${ulvox_link_dir}/${destination})
    file(CREATE_LINK ${target} ${ulvox_link_dir}/${destination}/${name} SYMBOLIC)
    install(FILES ${ulvox_link_dir}/${destination}/${name} DESTINATION ${destination})
endfunction()

ulvox_install_link(${ULVOX_COMMAND} ../${ULVOX_PROGRAM_DIR}/DuzarOzedozoULVOX_v1P bin)
# A table under the prefix (PREFIX/etc) is installed and linked relatively, which keeps such a
# tree relocatable; /etc for the prefix /usr lies outside it and is named by its absolute path.
cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_FULL_SYSCONFDIR}" NORMALIZE
    ulvox_table_under_prefix)
if(ulvox_table_under_prefix)
    file(RELATIVE_PATH ulvox_table_dir ${CMAKE_INSTALL_PREFIX}
        ${CMAKE_INSTALL_FULL_SYSCONFDIR}/${ULVOX_COMMAND})
    file(RELATIVE_PATH ulvox_table_target ${CMAKE_INSTALL_PREFIX}/${ULVOX_PROGRAM_DIR}
        ${CMAKE_INSTALL_FULL_SYSCONFDIR}/${ULVOX_COMMAND}/Ulvox_Error.dat)
else()
    set(ulvox_table_dir ${CMAKE_INSTALL_FULL_SYSCONFDIR}/${ULVOX_COMMAND})
    set(ulvox_table_target ${ulvox_table_dir}/Ulvox_Error.dat)
endif()
# A table already there is the user's: installing again keeps it and puts the sample beside it.
# (The package leaves this to dpkg, which installs from a fresh tree.)
install(CODE "
    set(table_dir [[${ulvox_table_dir}]])
    if(NOT IS_ABSOLUTE \"\${table_dir}\")
        set(table_dir \"\${CMAKE_INSTALL_PREFIX}/\${table_dir}\")
    endif()
    set(table_name Ulvox_Error.dat)
    if(EXISTS \"\$ENV{DESTDIR}\${table_dir}/Ulvox_Error.dat\")
        set(table_name Ulvox_Error.dat.sample)
        message(STATUS \"Keeping the installed table; the sample is \${table_name}\")
    endif()
    file(INSTALL [[${PROJECT_SOURCE_DIR}/resources/Ulvox_Error.dat]]
        DESTINATION \"\${table_dir}\" RENAME \${table_name})
")
ulvox_install_link(Ulvox_Error.dat ${ulvox_table_target} ${ULVOX_PROGRAM_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/man/${ULVOX_COMMAND}.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ULVOX_DESKTOP_DIR}/${ULVOX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${ULVOX_DESKTOP_DIR}/${ULVOX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/mainicon-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps
        RENAME ${ULVOX_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/mainicon.svg
    DESTINATION share/icons/hicolor/scalable/apps
    RENAME ${ULVOX_APP_ID}.svg)
