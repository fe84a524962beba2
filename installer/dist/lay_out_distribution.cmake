# Lays out the Vemo distribution in DIST_DIR from the built programs: disk1
# holds the setup program, its script, the editor and its help; disk2 holds
# the command-line formatter, the icon and the examples. The script's needed
# space is the size of every file the script copies. File dates and
# permission bits are kept, as the setup program keeps them when it copies.
file(REMOVE_RECURSE ${DIST_DIR})
set(disk1 ${DIST_DIR}/disk1)
set(disk2 ${DIST_DIR}/disk2)
file(MAKE_DIRECTORY ${disk1} ${disk2}/examples)

file(COPY ${SETUP_EXE} ${EDITOR_EXE} ${HELP_FILE} DESTINATION ${disk1})
get_filename_component(setup_name ${SETUP_EXE} NAME)
file(RENAME ${disk1}/${setup_name} ${disk1}/install)
file(COPY ${FORMAT_EXE} ${ICON_FILE} DESTINATION ${disk2})
file(GLOB examples ${EXAMPLES_DIR}/*.sql ${EXAMPLES_DIR}/*.pc)
file(COPY ${examples} DESTINATION ${disk2}/examples)

set(VEMO_DIST_BYTES 0)
foreach(copied ${EDITOR_EXE} ${HELP_FILE} ${FORMAT_EXE} ${ICON_FILE} ${examples})
  file(SIZE ${copied} bytes)
  math(EXPR VEMO_DIST_BYTES "${VEMO_DIST_BYTES} + ${bytes}")
endforeach()
configure_file(${SCRIPT_TEMPLATE} ${disk1}/appsetup.inf @ONLY)
