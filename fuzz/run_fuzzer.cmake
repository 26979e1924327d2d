# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzzer for SECONDS, with its own OPTIONS and dictionary DICT, from a scratch copy of
# its seed corpus; crash inputs land in SCRATCH/artifacts. Fails when the fuzzer reports anything.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/artifacts)
file(COPY ${CORPUS}/ DESTINATION ${SCRATCH}/corpus)
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2560
          -print_final_stats=1 -dict=${DICT} -artifact_prefix=${SCRATCH}/artifacts/ ${options} ${SCRATCH}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); inputs in ${SCRATCH}/artifacts")
endif()
