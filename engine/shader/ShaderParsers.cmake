# The two shader languages' scanners and parsers, generated into the build tree by flex and
# bison and compiled into the engine library. Included by engine/CMakeLists.txt after the
# library is declared. The generated files include each other as "engine/shader/...".
find_package(BISON 3.0 REQUIRED)
find_package(FLEX 2.6 REQUIRED)

set(shader_generated_root ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(shader_generated_dir ${shader_generated_root}/engine/shader)
file(MAKE_DIRECTORY ${shader_generated_dir})
set(shader_source_dir ${CMAKE_CURRENT_SOURCE_DIR}/shader)

set(shader_generated_sources)
foreach(language NVidia PixelShader)
  bison_target(${language}Parser ${shader_source_dir}/${language}Parser.y
               ${shader_generated_dir}/${language}Parser.cpp
               DEFINES_FILE ${shader_generated_dir}/${language}Parser.h
               COMPILE_FLAGS "-Wall")
  flex_target(${language}Scanner ${shader_source_dir}/${language}Scanner.l
              ${shader_generated_dir}/${language}Scanner.cpp)
  add_flex_bison_dependency(${language}Scanner ${language}Parser)
  list(APPEND shader_generated_sources ${BISON_${language}Parser_OUTPUTS} ${FLEX_${language}Scanner_OUTPUTS})
endforeach()

list(FILTER shader_generated_sources INCLUDE REGEX "\\.cpp$")
# The generators' code is not ours to tidy: no warnings for those files only.
set_source_files_properties(${shader_generated_sources} PROPERTIES COMPILE_OPTIONS "-w")
target_sources(vx3d_engine PRIVATE ${shader_generated_sources})
target_include_directories(vx3d_engine PRIVATE ${shader_generated_root})
