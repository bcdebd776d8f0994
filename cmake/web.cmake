# The browser build: the program as kirvo.js and kirvo.wasm, with the canvas
# backend, the page's print output and the browser entry point (the
# *_web.cpp files, which the layers of src/ take in this build only).
# scripts/build-web puts them beside the page (web/) in build-web/.
add_executable(kirvo "${CMAKE_SOURCE_DIR}/src/app/main_web.cpp")
target_link_libraries(kirvo PRIVATE kirvo_app)
set_target_properties(kirvo PROPERTIES SUFFIX ".js")
# ASYNCIFY lets the blocking key read, Delay and the print dialog give the
# browser its turn; the printer choice lives in IndexedDB through IDBFS.
target_link_options(kirvo PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0
  -sEXIT_RUNTIME=0
  -lidbfs.js)
