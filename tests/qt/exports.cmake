# cmake -DNM=<nm> -DLIBRARY=<libKemdial.so> -P exports.cmake
# Fails unless ShowMyDialog is the one symbol the library exports.
execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] +" "" name "${line}")
    list(APPEND names "${name}")
endforeach()
if(NOT names STREQUAL "ShowMyDialog")
    message(FATAL_ERROR "exported symbols: ${names}")
endif()
message(STATUS "exported symbols: ${names}")
