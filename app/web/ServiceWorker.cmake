# Writes the page's service worker into DIR from service-worker.js: the files
# it keeps for offline play and a version made from their contents, so that a
# build that changes any of them is a new worker and replaces the kept files.
#   cmake -DDIR=build-web -P app/web/ServiceWorker.cmake
set(KUNO_OFFLINE_FILES kunoferch.html kunoferch.js kunoferch.wasm kunoferch.webmanifest)
set(hashes "")
foreach(file IN LISTS KUNO_OFFLINE_FILES)
  if(NOT EXISTS ${DIR}/${file})
    message(FATAL_ERROR "ServiceWorker.cmake: ${DIR}/${file}, a file the page keeps for offline play, is missing")
  endif()
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KUNO_OFFLINE_VERSION)
string(REPLACE ";" " " KUNO_OFFLINE_FILES "${KUNO_OFFLINE_FILES}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/service-worker.js ${DIR}/service-worker.js @ONLY)
