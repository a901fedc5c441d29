// Forwarders for the SDL functions the engine and the program call: each finds the real function
// in its library on its first call (see SdlLibrary.h). The declarations come from SDL's headers,
// so a forwarder whose signature drifts from them does not compile. Hidden, so that neither
// libgame.so nor the program offers these names to the SDL libraries opened later.
#define DECLSPEC
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/SdlLibrary.h"

// Each use defines a C function with SDL's own name and signature. Inside it, &::name names the
// forwarder itself, but only decltype looks at it, so the cast borrows the type declared in SDL's
// header while the address comes from the lookup by #name. The static is set on the first call,
// once even if several threads arrive together; later calls go straight through the stored
// pointer. Parameters and arguments carry their own parentheses so that their commas do not split
// the macro's arguments, and a function without parameters passes (void) and (). For void
// functions, returning a void expression is valid C++.
#define MC_FORWARD(library, ret, name, params, args)                                                \
    extern "C" ret name params {                                                                    \
        static const auto real =                                                                    \
            reinterpret_cast<decltype(&::name)>(mc::sdl::function(mc::sdl::Library::library, #name)); \
        return real args;                                                                           \
    }

#pragma GCC visibility push(hidden)

// The compiler checks the types here but not the order of the last list: swapping channel and
// volume in Mix_Volume, both int, would still build and pass them the wrong way round. The first
// argument picks the library to search, and that too is tested only at run time: a Mix_ function
// filed under Core would build, then end the program on its first call. As an example, the first
// SDL_ComposeCustomBlendMode call asks mc::sdl::function for that name in Core, keeps the address
// and passes on its six arguments; the second call skips the lookup.
MC_FORWARD(Core, SDL_BlendMode, SDL_ComposeCustomBlendMode, (SDL_BlendFactor srcColorFactor, SDL_BlendFactor dstColorFactor, SDL_BlendOperation colorOperation, SDL_BlendFactor srcAlphaFactor, SDL_BlendFactor dstAlphaFactor, SDL_BlendOperation alphaOperation), (srcColorFactor, dstColorFactor, colorOperation, srcAlphaFactor, dstAlphaFactor, alphaOperation))
MC_FORWARD(Core, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
MC_FORWARD(Core, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom, (void *pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format))
MC_FORWARD(Core, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
MC_FORWARD(Core, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
MC_FORWARD(Core, SDL_Window*, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
MC_FORWARD(Core, void, SDL_Delay, (Uint32 ms), (ms))
MC_FORWARD(Core, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
MC_FORWARD(Core, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
MC_FORWARD(Core, void, SDL_DestroyWindow, (SDL_Window * window), (window))
MC_FORWARD(Core, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
MC_FORWARD(Core, const char*, SDL_GetError, (void), ())
MC_FORWARD(Core, Uint64, SDL_GetPerformanceCounter, (void), ())
MC_FORWARD(Core, Uint64, SDL_GetPerformanceFrequency, (void), ())
MC_FORWARD(Core, int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode * mode), (displayIndex, mode))
MC_FORWARD(Core, int, SDL_GetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode *blendMode), (renderer, blendMode))
MC_FORWARD(Core, const char*, SDL_GetCurrentVideoDriver, (void), ())
MC_FORWARD(Core, void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
MC_FORWARD(Core, int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo * info), (renderer, info))
MC_FORWARD(Core, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h), (renderer, w, h))
MC_FORWARD(Core, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
MC_FORWARD(Core, int, SDL_GetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode *scaleMode), (texture, scaleMode))
MC_FORWARD(Core, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
MC_FORWARD(Core, void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
MC_FORWARD(Core, int, SDL_InitSubSystem, (Uint32 flags), (flags))
MC_FORWARD(Core, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
MC_FORWARD(Core, int, SDL_PollEvent, (SDL_Event * event), (event))
MC_FORWARD(Core, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
MC_FORWARD(Core, SDL_RWops*, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
MC_FORWARD(Core, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
MC_FORWARD(Core, int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
MC_FORWARD(Core, int, SDL_RenderGeometry, (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
MC_FORWARD(Core, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
MC_FORWARD(Core, int, SDL_RenderReadPixels, (SDL_Renderer * renderer, const SDL_Rect * rect, Uint32 format, void *pixels, int pitch), (renderer, rect, format, pixels, pitch))
MC_FORWARD(Core, int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
MC_FORWARD(Core, int, SDL_RenderSetVSync, (SDL_Renderer * renderer, int vsync), (renderer, vsync))
MC_FORWARD(Core, SDL_bool, SDL_ResetHint, (const char *name), (name))
MC_FORWARD(Core, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
MC_FORWARD(Core, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
MC_FORWARD(Core, int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
MC_FORWARD(Core, int, SDL_SetRenderTarget, (SDL_Renderer *renderer, SDL_Texture *texture), (renderer, texture))
MC_FORWARD(Core, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
MC_FORWARD(Core, int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
MC_FORWARD(Core, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
MC_FORWARD(Core, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
MC_FORWARD(Core, int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch), (texture, rect, pixels, pitch))
MC_FORWARD(Core, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
MC_FORWARD(Core, Uint32, SDL_WasInit, (Uint32 flags), (flags))
MC_FORWARD(Core, char*, SDL_getenv, (const char *name), (name))

// The desktop's pointer shapes and gamepads (the program), and virtual pads (its tests).
MC_FORWARD(Core, SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))
MC_FORWARD(Core, void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor))
MC_FORWARD(Core, void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))
MC_FORWARD(Core, void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h), (window, min_w, min_h))
MC_FORWARD(Core, void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
MC_FORWARD(Core, int, SDL_PushEvent, (SDL_Event * event), (event))
MC_FORWARD(Core, void, SDL_PumpEvents, (void), ())
MC_FORWARD(Core, int, SDL_NumJoysticks, (void), ())
MC_FORWARD(Core, SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
MC_FORWARD(Core, SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
MC_FORWARD(Core, void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
MC_FORWARD(Core, SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller), (gamecontroller))
MC_FORWARD(Core, int, SDL_GameControllerAddMapping, (const char* mappingString), (mappingString))
MC_FORWARD(Core, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
MC_FORWARD(Core, SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
MC_FORWARD(Core, SDL_JoystickGUID, SDL_JoystickGetDeviceGUID, (int device_index), (device_index))
MC_FORWARD(Core, void, SDL_JoystickGetGUIDString, (SDL_JoystickGUID guid, char *pszGUID, int cbGUID), (guid, pszGUID, cbGUID))
MC_FORWARD(Core, int, SDL_JoystickAttachVirtual, (SDL_JoystickType type, int naxes, int nbuttons, int nhats), (type, naxes, nbuttons, nhats))
MC_FORWARD(Core, int, SDL_JoystickDetachVirtual, (int device_index), (device_index))
MC_FORWARD(Core, int, SDL_JoystickSetVirtualAxis, (SDL_Joystick * joystick, int axis, Sint16 value), (joystick, axis, value))
MC_FORWARD(Core, int, SDL_JoystickSetVirtualButton, (SDL_Joystick * joystick, int button, Uint8 value), (joystick, button, value))

MC_FORWARD(Image, SDL_Surface*, IMG_Load, (const char *file), (file))
MC_FORWARD(Image, SDL_Surface*, IMG_Load_RW, (SDL_RWops *src, int freesrc), (src, freesrc))
MC_FORWARD(Image, int, IMG_SavePNG, (SDL_Surface *surface, const char *file), (surface, file))

MC_FORWARD(Mixer, int, Mix_AllocateChannels, (int numchans), (numchans))
MC_FORWARD(Mixer, void, Mix_CloseAudio, (void), ())
MC_FORWARD(Mixer, void, Mix_FreeChunk, (Mix_Chunk *chunk), (chunk))
MC_FORWARD(Mixer, void, Mix_FreeMusic, (Mix_Music *music), (music))
MC_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel))
MC_FORWARD(Mixer, int, Mix_HaltMusic, (void), ())
MC_FORWARD(Mixer, int, Mix_Init, (int flags), (flags))
MC_FORWARD(Mixer, Mix_Music*, Mix_LoadMUS, (const char *file), (file))
MC_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops *src, int freesrc), (src, freesrc))
MC_FORWARD(Mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel))
MC_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel))
MC_FORWARD(Mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize), (frequency, format, channels, chunksize))
MC_FORWARD(Mixer, void, Mix_PauseMusic, (void), ())
MC_FORWARD(Mixer, int, Mix_VolumeMusic, (int volume), (volume))
MC_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
MC_FORWARD(Mixer, int, Mix_PausedMusic, (void), ())
MC_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk *chunk, int loops), (channel, chunk, loops))
MC_FORWARD(Mixer, int, Mix_PlayMusic, (Mix_Music *music, int loops), (music, loops))
MC_FORWARD(Mixer, int, Mix_PlayingMusic, (void), ())
MC_FORWARD(Mixer, void, Mix_Quit, (void), ())
MC_FORWARD(Mixer, void, Mix_ResumeMusic, (void), ())

MC_FORWARD(Ttf, void, TTF_CloseFont, (TTF_Font *font), (font))
MC_FORWARD(Ttf, int, TTF_Init, (void), ())
MC_FORWARD(Ttf, TTF_Font*, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
MC_FORWARD(Ttf, TTF_Font*, TTF_OpenFontRW, (SDL_RWops *src, int freesrc, int ptsize), (src, freesrc, ptsize))
MC_FORWARD(Ttf, void, TTF_Quit, (void), ())
MC_FORWARD(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped, (TTF_Font *font, const char *text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength))
MC_FORWARD(Ttf, void, TTF_SetFontWrappedAlign, (TTF_Font *font, int align), (font, align))
MC_FORWARD(Ttf, int, TTF_WasInit, (void), ())

#pragma GCC visibility pop
