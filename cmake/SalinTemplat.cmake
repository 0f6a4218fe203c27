# Puts the shipped report template beside the program. A template already
# there may have been edited by its user: it is never overwritten.
#   cmake -DSRC=<shipped template> -DDEST=<beside the program> -P SalinTemplat.cmake
if(NOT EXISTS "${DEST}")
  file(COPY_FILE "${SRC}" "${DEST}")
else()
  file(SHA256 "${SRC}" shipped)
  file(SHA256 "${DEST}" beside)
  if(NOT shipped STREQUAL beside)
    message(STATUS "${DEST} differs from the shipped template and is left as it is; "
                   "delete it to get the shipped one")
  endif()
endif()
