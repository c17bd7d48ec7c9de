# Install rules and the Debian package built from them.
#
# The program finds its error table beside its own resolved path, so the executable and the
# sample table share a directory of their own; the command in bin/ is a relative link to it,
# which keeps the installed tree relocatable to any prefix.

set(ULVOX_COMMAND duzar-ozedozo-ulvox)
set(ULVOX_PROGRAM_DIR lib/${ULVOX_COMMAND})
set(ULVOX_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)

# Qt comes from the system's library directories: the installed program needs no run path.
set_target_properties(DuzarOzedozoULVOX_v1P PROPERTIES INSTALL_RPATH "")
install(TARGETS DuzarOzedozoULVOX_v1P RUNTIME DESTINATION ${ULVOX_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/Ulvox_Error.dat DESTINATION ${ULVOX_PROGRAM_DIR})

# install(FILES) copies a symbolic link as a link, dangling or not.
set(ulvox_command_link ${CMAKE_CURRENT_BINARY_DIR}/install/${ULVOX_COMMAND})
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/install)
file(CREATE_LINK ../${ULVOX_PROGRAM_DIR}/DuzarOzedozoULVOX_v1P ${ulvox_command_link} SYMBOLIC)
install(FILES ${ulvox_command_link} DESTINATION bin)

install(FILES ${ULVOX_DESKTOP_DIR}/${ULVOX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${ULVOX_DESKTOP_DIR}/${ULVOX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 24 32 48)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/mainicon-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps
        RENAME ${ULVOX_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ULVOX_COMMAND})
set(CPACK_PACKAGE_VENDOR "Duzar Ozedozo")
set(CPACK_PACKAGE_CONTACT "Duzar Ozedozo <ulvox@duzarozedozo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shows which error conditions a ULVOX error code holds")
set(CPACK_PACKAGE_DESCRIPTION "Type the eight hexadecimal digits of a ULVOX error code and \
a grid of 32 cells shows which of its error conditions are set, each cell captioned from an \
error table.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Qt's libraries come from dpkg-shlibdeps; the fonts are what the layout is measured in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)
