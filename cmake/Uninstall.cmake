# Removes what one installation put in place, from its install manifest:
#   cmake -DMANIFEST=build/install_manifest.txt [-DPURGE=1] -P cmake/Uninstall.cmake
# The files the game wrote beside its executable (the settings, the
# statistics and any damaged statistics it set aside) stay, with the program
# folder that holds them, unless PURGE is set.
cmake_minimum_required(VERSION 3.25)

if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No install manifest at '${MANIFEST}': nothing was installed from this build.")
endif()

file(STRINGS "${MANIFEST}" installed_files)

# The program folder is the one where the help page sits beside the
# executable (the command on the PATH is only a link to it); it is known from
# the manifest alone, so a purge still finds it after a plain uninstall.
set(program_folders "")
foreach(installed IN LISTS installed_files)
    get_filename_component(name "${installed}" NAME)
    if(name STREQUAL "Kadrel.html")
        get_filename_component(folder "${installed}" DIRECTORY)
        list(APPEND program_folders "${folder}")
    endif()
endforeach()

foreach(installed IN LISTS installed_files)
    if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
        message(STATUS "Removing: ${installed}")
        file(REMOVE "${installed}")
    endif()
endforeach()

foreach(folder IN LISTS program_folders)
    # Kadrel.stats.lock and Kadrel.view.lock are there only while a game saves
    # its statistics or its view choices, or after a crash in the middle of it.
    file(GLOB game_files "${folder}/Kadrel.ini" "${folder}/Kadrel.stats"
         "${folder}/Kadrel.stats.illisible*" "${folder}/Kadrel.stats.lock"
         "${folder}/Kadrel.view" "${folder}/Kadrel.view.lock")
    foreach(game_file IN LISTS game_files)
        if(PURGE)
            message(STATUS "Removing: ${game_file}")
            file(REMOVE "${game_file}")
        else()
            message(STATUS "Keeping: ${game_file} (PURGE=1 removes it)")
        endif()
    endforeach()
    file(GLOB left_over "${folder}/*" "${folder}/.*")
    if(IS_DIRECTORY "${folder}" AND NOT left_over)
        message(STATUS "Removing: ${folder}")
        file(REMOVE_RECURSE "${folder}")
    endif()
endforeach()

# The desktop's databases forget the type of a saved game and the menu
# entry that opened it, as the install had told them.
foreach(installed IN LISTS installed_files)
    if(installed MATCHES "^(.*)/mime/packages/[^/]+\\.xml$")
        find_program(update_mime update-mime-database)
        if(update_mime)
            execute_process(COMMAND "${update_mime}" "${CMAKE_MATCH_1}/mime")
        endif()
    elseif(installed MATCHES "^(.*/applications)/[^/]+\\.desktop$")
        find_program(update_desktop update-desktop-database)
        if(update_desktop)
            execute_process(COMMAND "${update_desktop}" -q "${CMAKE_MATCH_1}")
        endif()
    endif()
endforeach()
