# Embeds the Material Design icon font and its name-to-codepoint map into
# tovrel_ui as Qt resources, so the installed program needs no font package.
# Both files are copied into the build tree at configure time.
set(_font_src /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(_codepoints_src /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)
if(NOT EXISTS ${_font_src} OR NOT EXISTS ${_codepoints_src})
  message(FATAL_ERROR "Material icon font not found; run scripts/install-deps.sh "
                      "(package fonts-material-design-icons-iconfont)")
endif()

get_target_property(_ui_kind tovrel_ui TYPE)
if(NOT _ui_kind STREQUAL "INTERFACE_LIBRARY")
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/tovrel_icons)
  configure_file(${_font_src} ${_out}/MaterialIcons-Regular.ttf COPYONLY)
  configure_file(${_codepoints_src} ${_out}/codepoints.scss COPYONLY)
  file(CONFIGURE OUTPUT ${_out}/tovrel_icons.qrc CONTENT [[<!DOCTYPE RCC>
<RCC version="1.0">
  <qresource prefix="/tovrel/icons">
    <file>MaterialIcons-Regular.ttf</file>
    <file>codepoints.scss</file>
  </qresource>
</RCC>
]])
  target_sources(tovrel_ui PRIVATE ${_out}/tovrel_icons.qrc)
endif()
