# Fails when the README or a page of docs/ names, in backticks, a path of the
# source that is not there: a file (`link/RawLog.cpp`), a file without its
# ending (`link/SerialLink`, a .h or .cpp) or a folder (`reports/hours/`).
# So a file moved or renamed takes its mentions along.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckDocumentedPaths.cmake
set(folders app bench cmake core data docs employees fuzz link platform reports tests tools)
list(JOIN folders "|" alternatives)

file(GLOB pages ${SOURCE_DIR}/docs/*.md)
set(missing "")
foreach(page ${SOURCE_DIR}/README.md ${pages})
  file(READ ${page} text)
  string(REGEX MATCHALL "`(${alternatives})/[A-Za-z0-9_./-]*" mentions "${text}")
  foreach(mention IN LISTS mentions)
    string(SUBSTRING "${mention}" 1 -1 path)
    string(REGEX REPLACE "[.]$" "" path "${path}")
    if(NOT EXISTS ${SOURCE_DIR}/${path} AND NOT EXISTS ${SOURCE_DIR}/${path}.h
       AND NOT EXISTS ${SOURCE_DIR}/${path}.cpp)
      file(RELATIVE_PATH where ${SOURCE_DIR} ${page})
      list(APPEND missing "${where}: ${path}")
    endif()
  endforeach()
endforeach()

if(missing)
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "Named in the documentation but not in the source:\n  ${lines}")
endif()
