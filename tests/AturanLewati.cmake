# A QtTest executable exits with 0 when its tests skip (QSKIP), so CTest would
# report a skipped test as passed. gaji_aturan_lewati(test...) makes CTest
# report a test as skipped ("Not Run", "***Skipped") when QtTest's totals say
# that something skipped and nothing failed; scripts/uji-ctest.sh counts those
# and fails the run. A test that failed (or crashed before its totals) is
# reported as failed, with its output, whatever else of it skipped.
function(gaji_aturan_lewati)
  set_tests_properties(${ARGN} PROPERTIES
    SKIP_REGULAR_EXPRESSION "(^|\n)Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped")
endfunction()
