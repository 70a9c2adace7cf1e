# Where an installed copy puts its files, in one of two layouts chosen when
# the build is configured:
#
# - a copy of one's own (the default; `make install` puts it under ~/.local):
#   the program with its help page in lib/kadrel/, where it also keeps its
#   options and statistics, and a link to it in bin/;
# - a copy for every user (KADREL_SYSTEM_LAYOUT, which the Debian package
#   turns on): the program in games/, its help page in share/games/kadrel/,
#   and each player's options and statistics in $XDG_CONFIG_HOME/kadrel/
#   (~/.config/kadrel/), never beside the program (app/InstallLayout.h).
option(KADREL_SYSTEM_LAYOUT
       "Install for every user: the program in games/, each player's options in ~/.config/kadrel/"
       OFF)

if(KADREL_SYSTEM_LAYOUT)
    set(KADREL_PROGRAM_DIR games)
    set(KADREL_HELP_DIR share/games/kadrel)
else()
    set(KADREL_PROGRAM_DIR lib/kadrel)
    set(KADREL_HELP_DIR lib/kadrel)
endif()
# The help page's folder as the program finds it from its own ("" beside it).
file(RELATIVE_PATH KADREL_HELP_FROM_PROGRAM /${KADREL_PROGRAM_DIR} /${KADREL_HELP_DIR})
