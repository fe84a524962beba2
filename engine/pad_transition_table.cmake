# Pads the transition table of a scanner that flex generated with fast tables
# (%option fast), and writes the result to OUTPUT.
#
# In that layout each state is a pointer into one packed table and a character
# c reads state[c]; a row owns only the entries whose check field equals their
# character. flex 2.6.4 places the state a NUL byte leads to at the very end of
# the table, so a NUL followed by a high byte reads up to 255 entries past it.
# 256 entries whose check field is 0 make every such read land inside the table
# and say "no transition", which is what the missing entries mean.
#
#   cmake -DINPUT=rules.cpp -DOUTPUT=rules_padded.cpp -P pad_transition_table.cmake
file(READ "${INPUT}" text)
string(REGEX MATCH "yy_transition\\[([0-9]+)\\] =" declaration "${text}")
if(NOT declaration)
  message(FATAL_ERROR "${INPUT}: no fast transition table to pad")
endif()
set(entries "${CMAKE_MATCH_1}")
math(EXPR padded "${entries} + 256")

string(FIND "${text}" "${declaration}" start)
string(SUBSTRING "${text}" 0 ${start} head)
string(SUBSTRING "${text}" ${start} -1 table_and_rest)
string(FIND "${table_and_rest}" "};" end)
string(SUBSTRING "${table_and_rest}" 0 ${end} table)
string(SUBSTRING "${table_and_rest}" ${end} -1 rest)

string(REPLACE "${declaration}" "yy_transition[${padded}] =" table "${table}")
string(REPEAT "{ 0, 0 }, " 256 padding)
file(WRITE "${OUTPUT}" "${head}${table}\n    ${padding}\n    ${rest}")
