# Fails when one of PROGRAMS (a ;-list) names a shared library matching LIBRARY as NEEDED, i.e.
# loads it at start-up. Run by ctest: cmake -DREADELF=... -DLIBRARY=... -DPROGRAMS=... -P this.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  # A program without NEEDED lines was not read at all (not a dynamic ELF, or readelf failed).
  if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "\\(NEEDED\\)")
    message(FATAL_ERROR "could not read the dynamic section of ${program}")
  endif()
  if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[(${LIBRARY})\\]")
    message(FATAL_ERROR "${program} loads ${CMAKE_MATCH_1} at start-up")
  endif()
  message(STATUS "${program}: ${LIBRARY} is not NEEDED")
endforeach()
