# The random player's driver library, defined once for whoever includes this
# first: the window tests or the soak run.
if(NOT TARGET krok_zufall)
    add_library(krok_zufall STATIC
        ${CMAKE_CURRENT_LIST_DIR}/zufall.h
        ${CMAKE_CURRENT_LIST_DIR}/zufall.cpp)
    target_include_directories(krok_zufall PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(krok_zufall PUBLIC krok_ui Qt6::Test)
endif()
