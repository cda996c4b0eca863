# fx_add_plugin(<name> ENTRY <source> LIBS <libs...>): one VST 2 plug-in library that exports
# only its entry, under the names main and VSTPluginMain, and carries its own copy of every
# shared layer it links.
# The drawing layer's core and a window backend refer to each other; linked as one group.
set(FX_SHIPPED_GUI "$<LINK_GROUP:RESCAN,gui,gui_backend>")
set(FX_HEADLESS_GUI "$<LINK_GROUP:RESCAN,gui,gui_headless>")

set(FX_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/exports.map)
set(FX_EXPORTS_DEF ${CMAKE_CURRENT_LIST_DIR}/exports.def)

function(fx_add_plugin name)
  cmake_parse_arguments(P "" "ENTRY" "LIBS" ${ARGN})
  add_library(${name} MODULE ${P_ENTRY})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/vst)
  if(WIN32)
    target_sources(${name} PRIVATE ${FX_EXPORTS_DEF})
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
  else()
    target_link_options(${name} PRIVATE
      -Wl,--version-script=${FX_EXPORTS_MAP} -Wl,--no-undefined -Wl,-Bsymbolic
      $<$<NOT:$<BOOL:${FX_SANITIZE}>>:-static-libstdc++> $<$<NOT:$<BOOL:${FX_SANITIZE}>>:-static-libgcc>)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${FX_EXPORTS_MAP})
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vst RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/vst)
endfunction()
