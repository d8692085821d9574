# One static library per subsystem, made of every source in its folder (and
# subfolders), so that adding a class is adding its files. A further argument
# names a subfolder left out: its sources are built apart (see platform/).
function(zav_subsystem_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(ARGC GREATER 1)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ARGV1}/")
  endif()
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/zav_empty.cpp)
    file(WRITE ${sources} "// This subsystem has no sources yet.\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC PkgConfig::GTK2 PkgConfig::X11)
  # SDL's headers only: which SDL is linked is the program's choice (zav-static
  # takes the archives).
  target_include_directories(${name} PUBLIC ${SDL_INCLUDE_DIRS} ${SDLMIXER_INCLUDE_DIRS})
  target_compile_options(${name} PUBLIC ${SDL_CFLAGS_OTHER})
  target_compile_definitions(${name} PUBLIC ZAV_VERSION_STRING="${PROJECT_VERSION}")
endfunction()
