cmake_minimum_required(VERSION 3.25)
# Fails when the Windows executable EXE imports a DLL that Windows does not have (it must run
# from the zip alone), or is not marked terminal-server aware as Windows' own linker marks every
# program. OBJDUMP is the cross toolchain's objdump.
# Windows' own libraries, and the C runtime's API sets that every Windows since 10 has.
set(system_dll "^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|oleacc|imm32|uxtheme|version|winmm|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\\.dll$")

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "${EXE} imports no DLL at all")
endif()
foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: *" "" dll "${import}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    if(NOT lower MATCHES "${system_dll}")
        message(FATAL_ERROR "${EXE} needs ${dll}, which Windows does not have; link it statically")
    endif()
endforeach()

# IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE: without it a Remote Desktop session runs the
# program with the compatibility shims of programs older than terminal servers.
string(REGEX MATCH "DllCharacteristics[ \t]+([0-9a-fA-F]+)" characteristics "${headers}")
if(NOT characteristics)
    message(FATAL_ERROR "${OBJDUMP} shows no DllCharacteristics of ${EXE}")
endif()
math(EXPR terminal_server_aware "0x${CMAKE_MATCH_1} & 0x8000")
if(terminal_server_aware EQUAL 0)
    message(FATAL_ERROR "${EXE} is not marked terminal-server aware; link it with -Wl,--tsaware")
endif()
