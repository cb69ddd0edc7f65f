# Unity builds: the sources of one of our libraries or test programs are compiled a batch at a
# time, each batch as one file that includes them, so JUCE, GoogleTest and Boost are parsed
# once per batch rather than once per source.
#
#   quill_unity_build(<target>)
#
# Files of one batch share one translation unit, so names private to a file must not clash
# with another file's: each test file's code lives in a namespace named after the file, and
# a source's helpers carry names of their own. A clash is a compile error that names the
# symbol ("redefinition of ..."), reported against the batch file under the build folder's
# Unity/ directory, which lists the sources it includes.
#
# QUILL_UNITY_BATCH_SIZE sets how many files go into one batch; 0 puts every file of a target
# into one batch, which shows at once every clash that any batching could meet.

option(QUILL_UNITY_BUILD "Compile our libraries and test programs in batches of files" ON)
set(QUILL_UNITY_BATCH_SIZE 12 CACHE STRING "Files per batch of a unity build (0: the whole target)")

function(quill_unity_build target)
    if(QUILL_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${QUILL_UNITY_BATCH_SIZE})
    endif()
endfunction()
