# Debian ships no wxWidgetsConfig.cmake and CMake's FindwxWidgets gives variables only:
# wrap them once in an interface target that every wx-using library links.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base propgrid qa xml)
add_library(zorvel_wx INTERFACE)
target_include_directories(zorvel_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(zorvel_wx INTERFACE ${wxWidgets_DEFINITIONS})
separate_arguments(_zorvel_wx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(zorvel_wx INTERFACE ${_zorvel_wx_flags})
target_link_libraries(zorvel_wx INTERFACE ${wxWidgets_LIBRARIES})
