// engine/render/detail/GlApi.cpp: loading the GL entry points through SDL_GL_GetProcAddress.
#include "engine/render/detail/GlApi.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::detail {

// Fills the table of GL function pointers from the current context, stopping with a logged error
// at the first required one that is missing. The context check comes first because the lookups are
// made against that context.
bool GlApi::load() {
    if (!SDL_GL_GetCurrentContext()) {
        Log::error("render", "no current GL context: the renderer needs one");
        return false;
    }
#define ROOMVISTA_GL_LOAD(type, name)                                                      \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                      \
    if (!name) {                                                                           \
        Log::error("render", "GL entry point gl%s is missing: %s", #name, SDL_GetError()); \
        return false;                                                                      \
    }
    // Expands to one lookup and check per table row; an early return leaves the later pointers
    // unassigned by this call.
    ROOMVISTA_GL_FUNCTIONS(ROOMVISTA_GL_LOAD)
#undef ROOMVISTA_GL_LOAD
    ReleaseShaderCompiler =
        reinterpret_cast<PFNGLRELEASESHADERCOMPILERPROC>(SDL_GL_GetProcAddress("glReleaseShaderCompiler"));
    return true;
}

}  // namespace engine::detail
