# Desktop platform: OpenGL ES 2 renderer (headers only: functions come
# through SDL's GL loader), the SDL window and the SDL_mixer audio backend.
pkg_check_modules(GLES2 REQUIRED glesv2)
target_include_directories(engine PUBLIC ${GLES2_INCLUDE_DIRS})
