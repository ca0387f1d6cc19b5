# Small helpers so that every folder declares its library and tests the same way.
include(GoogleTest)

# modshelf_library(NAME SOURCES ... DEPS ...): a static library whose headers are included
# from the repository root ("engine/scene/scene_object.h").
function(modshelf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# modshelf_test(NAME SOURCES ... DEPS ...): a GoogleTest binary registered with CTest.
function(modshelf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # The ThreadSanitizer pass builds only these (target threaded_tests).
  if("threaded" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY MODSHELF_THREADED_TESTS ${name})
  endif()
endfunction()

# modshelf_bench(NAME SOURCES ... DEPS ...): a Google Benchmark binary (not run by CTest).
function(modshelf_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(MODSHELF_BENCH)
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  endif()
endfunction()

# modshelf_wanted(FOLDER OUT): whether FOLDER is part of this build. With MODSHELF_ONLY set, a
# folder is wanted when an entry names it, lies inside it, or contains it ("app" wants
# "app/navigation"; "app/navigation" wants "app").
function(modshelf_wanted folder out)
  set(result TRUE)
  if(MODSHELF_ONLY)
    set(result FALSE)
    foreach(entry IN LISTS MODSHELF_ONLY)
      string(FIND "${entry}/" "${folder}/" a)
      string(FIND "${folder}/" "${entry}/" b)
      if(a EQUAL 0 OR b EQUAL 0)
        set(result TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
