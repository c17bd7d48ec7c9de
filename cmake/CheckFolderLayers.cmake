cmake_minimum_required(VERSION 3.25)
# Fails when a source under ROOT includes a header of a folder that its own folder may not
# depend on. The folders depend one way, each only on those listed after it, so no two include
# each other, directly or through a third:
#   app/               the main block: the window and the backend it makes
#   ui/                the main window, on the portable toolkit alone
#   toolkit/qt/, toolkit/win32/, toolkit/testing/   the backends, each on the portable toolkit
#   toolkit/           the portable toolkit
#   core/              the program's rules, which read files through the operating-system layer
#   os/                the operating-system layer, which knows nothing of the rest
set(layers app ui toolkit/qt toolkit/win32 toolkit/testing toolkit core os)
set(allowed_app app ui toolkit core os)
set(allowed_ui ui toolkit core os)
set(allowed_toolkit/qt toolkit/qt toolkit core os)
set(allowed_toolkit/win32 toolkit/win32 toolkit core os)
set(allowed_toolkit/testing toolkit/testing toolkit core os)
set(allowed_toolkit toolkit core os)
set(allowed_core core os)
set(allowed_os os)

# The layer of a path relative to ROOT: the longest layer that is a prefix of it.
function(layer_of path result)
    set(found "")
    foreach(layer IN LISTS layers)
        string(LENGTH "${layer}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${layer}/")
            string(LENGTH "${found}" found_length)
            if(length GREATER found_length)
                set(found ${layer})
            endif()
        endif()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(folder app ui toolkit core os)
    file(GLOB_RECURSE sources RELATIVE ${ROOT} "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        layer_of(${source} own)
        file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" header "${line}")
            layer_of(${header} theirs)
            if(theirs STREQUAL "")
                continue()
            endif()
            if(NOT theirs IN_LIST allowed_${own})
                list(APPEND failures "${source} (${own}/) includes ${header} (${theirs}/)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "A folder includes one it may not depend on:\n  ${text}")
endif()
