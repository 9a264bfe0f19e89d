# A program that runs on the build machine while a cross build is built or
# tested, made by a build for that machine (scripts/build_windows.sh makes
# them in build-host/): imported as `target` from the path in the cache
# variable `variable`.
function(kuno_host_program target variable)
  set(${variable} "" CACHE FILEPATH "${target} built for the build machine")
  if(NOT EXISTS "${${variable}}")
    message(FATAL_ERROR "A cross build needs ${variable}, the path of ${target} built for this machine "
                        "(scripts/build_windows.sh builds it in build-host/); it is '${${variable}}'")
  endif()
  add_executable(${target} IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${${variable}}")
endfunction()
