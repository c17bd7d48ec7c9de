# The portable zip that a Windows user is handed, made with every build of the Windows program:
#   DuzarOzedozoULVOX_v1P.exe                      the program, stripped
#   DuzarOzedozoULVOX-<version>-windows-x64.zip    a folder of the same name with the program,
#       the sample Ulvox_Error.dat and README.txt (CR LF)
# both in the build's top directory. The build fails when the program imports a DLL that
# Windows does not have, or lacks the terminal-server-aware mark (CheckWindowsExecutable.cmake).

set(ULVOX_ZIP_NAME DuzarOzedozoULVOX-${PROJECT_VERSION}-windows-x64)
set(ULVOX_ZIP ${CMAKE_BINARY_DIR}/${ULVOX_ZIP_NAME}.zip)
set(ulvox_zip_exe ${CMAKE_BINARY_DIR}/DuzarOzedozoULVOX_v1P.exe)
set(ulvox_zip_stage ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${ulvox_zip_stage})
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt
               ${CMAKE_BINARY_DIR}/zip-README.txt @ONLY NEWLINE_STYLE CRLF)

add_custom_command(OUTPUT ${ULVOX_ZIP}
    COMMAND ${CMAKE_STRIP} -o ${ulvox_zip_exe} $<TARGET_FILE:DuzarOzedozoULVOX_v1P>
    COMMAND ${CMAKE_COMMAND} -DEXE=${ulvox_zip_exe} -DOBJDUMP=${CMAKE_OBJDUMP}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsExecutable.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ulvox_zip_stage}/${ULVOX_ZIP_NAME}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ulvox_zip_stage}/${ULVOX_ZIP_NAME}
    COMMAND ${CMAKE_COMMAND} -E copy ${ulvox_zip_exe}
            ${PROJECT_SOURCE_DIR}/resources/Ulvox_Error.dat ${ulvox_zip_stage}/${ULVOX_ZIP_NAME}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/zip-README.txt
            ${ulvox_zip_stage}/${ULVOX_ZIP_NAME}/README.txt
    COMMAND ${CMAKE_COMMAND} -E rm -f ${ULVOX_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${ULVOX_ZIP} --format=zip -- ${ULVOX_ZIP_NAME}
    WORKING_DIRECTORY ${ulvox_zip_stage}
    DEPENDS DuzarOzedozoULVOX_v1P ${PROJECT_SOURCE_DIR}/resources/Ulvox_Error.dat
            ${CMAKE_BINARY_DIR}/zip-README.txt ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsExecutable.cmake
    COMMENT "Making the portable zip ${ULVOX_ZIP_NAME}.zip"
    VERBATIM)
add_custom_target(ulvox_portable_zip ALL DEPENDS ${ULVOX_ZIP})
