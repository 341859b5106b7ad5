# The browser build (emscripten). Header-only libraries come from the Debian packages the native
# build uses, seen through a folder that holds only them: the rest of /usr/include is not for wasm.
set(SF_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${SF_WEB_INCLUDE}")
foreach(lib nlohmann stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${lib}" "${SF_WEB_INCLUDE}/${lib}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${SF_WEB_INCLUDE}")
include_directories(SYSTEM "${SF_WEB_INCLUDE}" "${CMAKE_SOURCE_DIR}/cmake/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web-include/web-polyfill.h")

# Exceptions end one step in this engine, so they must work: wasm's own exception handling.
# Coroutines hand over to each other by tail calls (every current browser has them): this
# compiler refuses a coroutine's hand-over without them, and a long chain of tasks that finish
# at once would otherwise grow the stack. Only those hand-overs are tail calls: made of an
# ordinary last call, this compiler frees the caller's frame while a struct passed by value
# still sits in it, so the callee reads whatever the next call writes there.
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fwasm-exceptions -mtail-call)
