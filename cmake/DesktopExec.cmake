# desktop_exec_argument(VAR PATH): PATH written as one argument of a desktop
# entry's Exec key. A path with spaces or shell characters is quoted, and the
# characters the quotes do not protect are escaped, then the value's own
# backslash escape is applied; '%' is doubled so it is no field code.
function(desktop_exec_argument variable path)
    if(path MATCHES "^[A-Za-z0-9_./+,:=@-]+$")
        set(${variable} "${path}" PARENT_SCOPE)
        return()
    endif()
    set(quoted "${path}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    set(${variable} "\"${quoted}\"" PARENT_SCOPE)
endfunction()
