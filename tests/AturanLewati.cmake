# A QtTest executable exits with 0 when its tests skip (QSKIP), so CTest would
# report a skipped test as passed. gaji_aturan_lewati(test...) makes CTest
# report a test whose output holds QtTest's SKIP line as skipped ("Not Run",
# "***Skipped"); scripts/uji-ctest.sh counts those and fails the run.
function(gaji_aturan_lewati)
  set_tests_properties(${ARGN} PROPERTIES SKIP_REGULAR_EXPRESSION "(^|\n)SKIP   : ")
endfunction()
