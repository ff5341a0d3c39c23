# Runs the asset generator into SCRATCH and compares every file with REFERENCE, the asset
# folder of the build. Fails listing every file that differs or is missing there.
# Inputs: GENERATOR, ARGS ("|"-separated), REFERENCE, SCRATCH.
string(REPLACE "|" ";" args "${ARGS}")
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
    COMMAND ${GENERATOR} ${args} --out ${SCRATCH}/assets --work ${SCRATCH}/work
    RESULT_VARIABLE rc
    OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed (${rc}) on its second run")
endif()

# Only what the generator writes is compared; other tools may add files to the build's folder.
file(GLOB_RECURSE fresh RELATIVE ${SCRATCH}/assets ${SCRATCH}/assets/*)
set(problems "")
foreach(f ${fresh})
    if(NOT EXISTS ${REFERENCE}/${f})
        list(APPEND problems "missing from the build's folder: ${f}")
        continue()
    endif()
    file(SHA256 ${SCRATCH}/assets/${f} a)
    file(SHA256 ${REFERENCE}/${f} b)
    if(NOT a STREQUAL b)
        list(APPEND problems "differs: ${f}")
    endif()
endforeach()
list(LENGTH fresh count)
if(count EQUAL 0)
    list(APPEND problems "the second run wrote no files")
endif()
if(problems)
    string(REPLACE ";" "\n  " text "${problems}")
    message(FATAL_ERROR "generated assets are not reproducible:\n  ${text}")
endif()
message(STATUS "${count} generated files are identical on a second run")
file(REMOVE_RECURSE ${SCRATCH})
