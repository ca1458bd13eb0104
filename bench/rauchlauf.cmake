# One smoke run of a benchmark: runs PROGRAMM with ARGUMENTE (separated by
# "|"), and fails unless it exits with EXIT and its output (standard output
# and error together) matches every regular expression in AUSGABE (separated
# by "@@"). Called by krok_rauchlauf in CMakeLists.txt.
string(REPLACE "|" ";" argumente "${ARGUMENTE}")
execute_process(COMMAND "${PROGRAMM}" ${argumente}
                RESULT_VARIABLE ergebnis
                OUTPUT_VARIABLE ausgabe
                ERROR_VARIABLE ausgabe)
message("${ausgabe}")
if(NOT ergebnis STREQUAL "${EXIT}")
    message(FATAL_ERROR "${PROGRAMM} ${ARGUMENTE}: Ende mit ${ergebnis}, erwartet ${EXIT}")
endif()
string(REPLACE "@@" ";" muster "${AUSGABE}")
foreach(m IN LISTS muster)
    if(NOT ausgabe MATCHES "${m}")
        message(FATAL_ERROR "${PROGRAMM} ${ARGUMENTE}: die Ausgabe enthält nicht \"${m}\"")
    endif()
endforeach()
