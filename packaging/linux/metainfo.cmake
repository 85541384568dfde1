# Writes the AppStream metainfo from sorvinde.metainfo.xml.in. The homepage and
# the screenshot need the project's web address (AppStream takes only web
# URLs); without one they are left out. The screenshot itself is
# packaging/linux/screenshots/main.png, made by scripts/screenshots_appstream.sh
# and published at <address>/screenshots/main.png.
#   sorvinde_write_metainfo(OUTPUT WEBSITE)
function(sorvinde_write_metainfo output website)
  set(SORVINDE_METAINFO_WEB "")
  if(website)
    string(REGEX REPLACE "/+$" "" website "${website}")
    string(CONCAT SORVINDE_METAINFO_WEB
      "  <url type=\"homepage\">${website}</url>\n"
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>Duplicate groups after an exact scan of two folders</caption>\n"
      "      <image>${website}/screenshots/main.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sorvinde.metainfo.xml.in ${output} @ONLY)
endfunction()

# Script mode, for the test of a build with an address:
#   cmake -DOUTPUT=... -DWEBSITE=... -DSORVINDE_APP_ID=... -DPROJECT_VERSION=... -P metainfo.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  sorvinde_write_metainfo(${OUTPUT} "${WEBSITE}")
endif()
