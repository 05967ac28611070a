# Runs digest-file on two files and a missing path, and with its output on a
# full device, and checks its output, error text and exit status. Run with
# -DDIGEST_FILE=<tool> -DWORK_DIR=<folder>, and -DRUNNER="<emulator and its
# arguments>" when the tool is built for another processor.

separate_arguments(runner UNIX_COMMAND "${RUNNER}")

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}:\n  got:      [${actual}]\n  expected: [${expected}]")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/small.txt" "abc")
string(REPEAT "0123456789" 21000 big)
file(WRITE "${WORK_DIR}/big.txt" "${big}")
file(MD5 "${WORK_DIR}/small.txt" small_md5)
file(MD5 "${WORK_DIR}/big.txt" big_md5)
string(TOUPPER "${small_md5}" small_md5)
string(TOUPPER "${big_md5}" big_md5)

# Relative names: printed as given, but the error shows the full path.
execute_process(COMMAND ${runner} "${DIGEST_FILE}" small.txt missing.bin big.txt
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect_equal("output" "${out}" "${small_md5}  small.txt\n${big_md5}  big.txt\n")
expect_equal("error"
  "${err}" "digest-file: Cannot open file \"${WORK_DIR}/missing.bin\". No such file or directory\n")
expect_equal("exit status with a failure" "${status}" "1")

execute_process(COMMAND ${runner} "${DIGEST_FILE}" "${WORK_DIR}/small.txt"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect_equal("output" "${out}" "${small_md5}  ${WORK_DIR}/small.txt\n")
expect_equal("error" "${err}" "")
expect_equal("exit status" "${status}" "0")

execute_process(COMMAND ${runner} "${DIGEST_FILE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect_equal("output without arguments" "${out}" "")
expect_equal("usage" "${err}" "usage: digest-file FILE...\n")
expect_equal("exit status without arguments" "${status}" "2")

# Many files, read at the same time where they lie in memory (in a folder of
# WORK_DIR elsewhere, where they are read one after the other): a large file
# first, so that the small ones after it are done before it, and a missing one
# among them; the lines and the error still come in the order given, each in
# its file's place on the one stream they share.
# /dev/shm is not always one's to write in (a chroot's own, say).
string(RANDOM LENGTH 12 suffix)
set(memory_dir "/dev/shm/velisto-digest-file-${suffix}")
execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory "${memory_dir}"
  RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(NOT made EQUAL 0 OR NOT IS_DIRECTORY "${memory_dir}")
  set(memory_dir "${WORK_DIR}/many")
  file(MAKE_DIRECTORY "${memory_dir}")
endif()
string(REPEAT "${big}" 40 large)
file(WRITE "${memory_dir}/large.bin" "${large}")
file(MD5 "${memory_dir}/large.bin" large_md5)
string(TOUPPER "${large_md5}" large_md5)
set(names large.bin)
set(expected "${large_md5}  large.bin\n")
foreach(i RANGE 1 24)
  if(i EQUAL 13)
    list(APPEND names missing.bin)
    string(APPEND expected
      "digest-file: Cannot open file \"${memory_dir}/missing.bin\". No such file or directory\n")
  endif()
  file(WRITE "${memory_dir}/small-${i}.txt" "small file ${i}")
  file(MD5 "${memory_dir}/small-${i}.txt" small_i_md5)
  string(TOUPPER "${small_i_md5}" small_i_md5)
  list(APPEND names small-${i}.txt)
  string(APPEND expected "${small_i_md5}  small-${i}.txt\n")
endforeach()
execute_process(COMMAND ${runner} "${DIGEST_FILE}" ${names}
  WORKING_DIRECTORY "${memory_dir}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${memory_dir}")
expect_equal("lines and error of many files, in order" "${out}" "${expected}")
expect_equal("exit status of many files with a failure" "${status}" "1")

# Output that cannot be written is a failure of its own, said on stderr: when
# the one line is written at the end, and when the lines fill the output
# buffer and are written while files are still being hashed.
foreach(count 1 2000)
  string(REPEAT "small.txt;" ${count} names)
  execute_process(COMMAND ${runner} "${DIGEST_FILE}" ${names}
    WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_FILE /dev/full
    RESULT_VARIABLE status ERROR_VARIABLE err)
  expect_equal("error with ${count} lines to a full device"
    "${err}" "digest-file: cannot write the output: No space left on device\n")
  expect_equal("exit status with ${count} lines to a full device" "${status}" "1")
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
