/*
 * Opens an OpenGL ES 3.0 window through SDL, shows one cleared frame and exits, with status 1 if
 * the window or its context can't be made.
 */
#include <GLES3/gl3.h>
#include <SDL.h>

int main()
{
    SDL_Init(SDL_INIT_VIDEO);
    // These attributes must be set before the window is created to take effect on it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        return 1;
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    SDL_Quit();
}
