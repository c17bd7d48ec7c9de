cmake_minimum_required(VERSION 3.25)
# Fails when a source in FOLDERS (relative to ROOT; only the folder itself, not its
# subfolders) includes anything but the C++ standard library, the compiler's SIMD intrinsics
# and the project's portable folders: no Qt, no window system and no operating-system header.
set(standard_headers
    algorithm any array atomic bit bitset cassert cctype cerrno charconv chrono climits cmath
    compare concepts cstddef cstdint cstdio cstdlib cstring exception functional initializer_list
    iterator limits map memory new numeric optional ostream ranges set span stdexcept string string_view
    tuple type_traits unordered_map utility variant vector
    emmintrin.h)
set(portable_prefixes "core/" "toolkit/" "os/ExecutablePath.h" "os/FileAccess.h")

set(failures "")
foreach(folder IN LISTS FOLDERS)
    file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "<([^>]+)>")
                if(NOT CMAKE_MATCH_1 IN_LIST standard_headers)
                    list(APPEND failures "${source}: <${CMAKE_MATCH_1}>")
                endif()
            elseif(line MATCHES "\"([^\"]+)\"")
                set(header ${CMAKE_MATCH_1})
                set(allowed FALSE)
                foreach(prefix IN LISTS portable_prefixes)
                    string(FIND "${header}" "${prefix}" at)
                    if(at EQUAL 0)
                        set(allowed TRUE)
                    endif()
                endforeach()
                # The backends' folders are not portable.
                if(header MATCHES "^toolkit/(qt|win32)/")
                    set(allowed FALSE)
                endif()
                if(NOT allowed)
                    list(APPEND failures "${source}: \"${header}\"")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "platform headers in portable code:\n  ${report}")
endif()
