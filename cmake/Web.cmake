# The browser build: the same game folders, with the web backend in place of SDL, libcurl,
# SQLite, libnotify and Dear ImGui. One program, game.js + game.wasm + game.data, in
# build-web/site/ beside the page (web/). Configured by the `web` preset.

# Clang 14 warns at every routine that the coroutine support it has is the experimental
# one (engine/routine/CoroutineHeader.h), and at the desktop-only members of the headers
# the browser backend implements.
add_compile_options(-Wall -Wextra -fwasm-exceptions -Wno-deprecated-experimental-coroutine
  -Wno-unused-private-field
  -include ${CMAKE_SOURCE_DIR}/src/engine/core/web/CharconvFloat.h)
add_link_options(-fwasm-exceptions)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(FD_RELEASE_LOG_OFF)
endif()

# A phone downloads the program: optimised for size, which costs the frame little (the
# game's own work is a millisecond or two a frame; the browser's drawing is the rest).
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_link_options($<$<CONFIG:Release>:-Os>)

# Header-only libraries from Debian through a folder of links: /usr/include itself would
# bring glibc's headers in.
set(FD_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${FD_WEB_INCLUDE})
foreach(lib nlohmann stb)
  if(NOT EXISTS ${FD_WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${FD_WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

# What only the desktop has: its backend files, the SQLite report and the overlay.
set(FD_NATIVE_ONLY
  src/engine/render/SdlRenderer.cpp src/engine/render/SoftwareCanvas.cpp
  src/engine/render/DrawBands.cpp
  src/engine/render/TtfFont.cpp src/engine/render/FontLocator.cpp src/engine/render/Font.cpp
  src/engine/render/SdlSvgRaster.cpp src/engine/render/SdlGpuFacts.cpp
  src/engine/render/SdlTexturePixels.cpp
  src/engine/audio/AudioDevice.cpp src/engine/audio/AudioClip.cpp
  src/engine/io/FileWriteQueue.cpp
  src/platform/AnalyticsDatabase.cpp src/platform/AnalyticsDatabasePruning.cpp
  src/platform/AnalyticsDatabaseReader.cpp src/platform/HttpFetch.cpp
  src/platform/LibnotifyPresenter.cpp src/platform/AdNoticeThread.cpp
  src/services/AnalyticsReport.cpp
  src/app/App.cpp src/app/SdlEventPump.cpp src/app/FrameClock.cpp src/app/main.cpp)

set(FD_WEB_FOLDERS engine platform core progress tutorial ui ads reminders services sim
  startup content app)
set(FD_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/devtools/DevTabs.cpp)  # --dev-tab names
foreach(f ${FD_WEB_FOLDERS})
  file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${f}/*.cpp)
  list(APPEND FD_WEB_SOURCES ${more})
endforeach()
foreach(n ${FD_NATIVE_ONLY})
  list(REMOVE_ITEM FD_WEB_SOURCES ${CMAKE_SOURCE_DIR}/${n})
endforeach()

set(FD_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(game ${FD_WEB_SOURCES})
target_include_directories(game PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(game SYSTEM PRIVATE ${FD_WEB_INCLUDE})
target_compile_definitions(game PRIVATE FD_VERSION="${PROJECT_VERSION}"
  FD_INSTALLED_ASSETS_FROM_BIN="assets")
set_target_properties(game PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FD_SITE} SUFFIX ".js")

# The tables go in game.data. The sprites go as one JSON bundle of SVG documents and the
# fonts as files beside the page (which shows its loading screen in Quicksand too); the
# page fetches both before the game starts (src/engine/render/web/*.pre.js).
file(MAKE_DIRECTORY ${FD_SITE}/fonts)
file(COPY /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf DESTINATION ${FD_SITE}/fonts)
file(GLOB FD_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*.json)
file(GLOB FD_WEB_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
file(GLOB FD_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
# Beside the C++ of each backend: *.pre.js run before the game, the other *.js are
# libraries its calls go to.
file(GLOB FD_WEB_JS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/web/*.js
  ${CMAKE_SOURCE_DIR}/src/*/*/web/*.js)
set(FD_WEB_PREJS ${FD_WEB_JS})
list(FILTER FD_WEB_PREJS INCLUDE REGEX "\\.pre\\.js$")
set(FD_WEB_JSLIB ${FD_WEB_JS})
list(FILTER FD_WEB_JSLIB EXCLUDE REGEX "\\.pre\\.js$")

set(FD_WEB_LINK
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sFETCH=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/data@/assets/data"
  "SHELL:--exclude-file *tools*" "SHELL:--exclude-file *.md")
foreach(js ${FD_WEB_JSLIB})
  list(APPEND FD_WEB_LINK "SHELL:--js-library ${js}")
endforeach()
foreach(js ${FD_WEB_PREJS})
  list(APPEND FD_WEB_LINK "SHELL:--pre-js ${js}")
endforeach()
target_link_options(game PRIVATE ${FD_WEB_LINK})
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS "${FD_WEB_DATA};${FD_WEB_JS}")

add_custom_command(OUTPUT ${FD_SITE}/sprites.json
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-sprites.py ${CMAKE_SOURCE_DIR}/assets/sprites
    ${FD_SITE}/sprites.json
  DEPENDS ${FD_WEB_SVGS} ${CMAKE_SOURCE_DIR}/scripts/web-sprites.py VERBATIM)
add_custom_target(web_page ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-page.py ${CMAKE_SOURCE_DIR} ${FD_SITE}
  DEPENDS ${FD_SITE}/sprites.json ${FD_WEB_PAGE} ${CMAKE_SOURCE_DIR}/scripts/web-page.py game
  VERBATIM)
