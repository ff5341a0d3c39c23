# Runs the asset generator on a copy of the manifest whose layouts.txt names a layout nobody
# builds and a node the real one lacks; the generator must fail and name both.
# Inputs: GENERATOR, ARGS ("|"-separated, with --manifest first), MANIFEST, SCRATCH.
string(REPLACE "|" ";" args "${ARGS}")
list(REMOVE_AT args 0 1)  # the real --manifest and its value
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${MANIFEST}/ DESTINATION ${SCRATCH}/manifest)
file(APPEND ${SCRATCH}/manifest/layouts.txt
     "\nlayout NoSuchLayout.csb\nlayout TargetBar.csb\nnode ui_table/no_such_node\n")
execute_process(
    COMMAND ${GENERATOR} --manifest ${SCRATCH}/manifest ${args}
            --out ${SCRATCH}/assets --work ${SCRATCH}/work
    RESULT_VARIABLE rc
    OUTPUT_QUIET
    ERROR_VARIABLE err)
file(REMOVE_RECURSE ${SCRATCH})
if(rc EQUAL 0)
    message(FATAL_ERROR "the generator accepted a layout list it cannot satisfy")
endif()
foreach(expected "layout NoSuchLayout.csb is not generated"
                 "TargetBar.csb: no node ui_table/no_such_node")
    string(FIND "${err}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the generator's message lacks \"${expected}\":\n${err}")
    endif()
endforeach()
