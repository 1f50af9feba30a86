include(GoogleTest)

# The sources of the calling folder, or of the given folders below it.
function(_fellmoore_sources result)
    set(folders ${ARGN})
    if(NOT folders)
        set(folders .)
    endif()
    list(TRANSFORM folders APPEND /*.cpp)
    file(GLOB sources CONFIGURE_DEPENDS ${folders})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# fellmoore_library(name [FOLDERS folder...] [PUBLIC library...] [PRIVATE library...])
function(fellmoore_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;PUBLIC;PRIVATE")
    _fellmoore_sources(sources ${arg_FOLDERS})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# fellmoore_tests(name [FOLDERS folder...] [LABEL label] LINKS library...): the tests carry the label, and the
# program's name as a label too, so that ctest can pick a program's tests alone. The discovery would flatten a
# list of labels; ctest adds each LABELS that it is given to those before.
function(fellmoore_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "FOLDERS;LINKS")
    _fellmoore_sources(sources ${arg_FOLDERS})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_support ${arg_LINKS})
    if(NOT arg_LABEL)
        set(arg_LABEL unit)
    endif()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${arg_LABEL} LABELS ${name})
endfunction()
