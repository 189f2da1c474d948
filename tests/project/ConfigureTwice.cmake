# Configures a new build folder twice, and fails if the second time changed a compile command: every build after it
# would compile everything again.
#   cmake -DSOURCE=DIR -DFOLDER=DIR -P ConfigureTwice.cmake
file(REMOVE_RECURSE ${FOLDER})
foreach(time first second)
    execute_process(COMMAND ${CMAKE_COMMAND} --preset release -B ${FOLDER} --log-level=WARNING
        WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed OUTPUT_QUIET)
    if(failed)
        message(FATAL_ERROR "the ${time} configure failed")
    endif()
    file(READ ${FOLDER}/compile_commands.json ${time})
endforeach()
file(REMOVE_RECURSE ${FOLDER})
if(first STREQUAL second)
    return()
endif()

# A list of the commands; brackets and semicolons would bend CMake's lists.
foreach(time first second)
    string(REGEX REPLACE "[][;]" "_" ${time} "${${time}}")
    string(REGEX MATCHALL "\"command\": [^\n]*" ${time} "${${time}}")
endforeach()
foreach(command IN ZIP_LISTS first second)
    if(NOT command_0 STREQUAL command_1)
        message(FATAL_ERROR "The second configure changed a compile command from\n${command_0}\nto\n${command_1}")
    endif()
endforeach()
