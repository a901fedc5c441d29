#pragma once
// SDL and its image, mixer and font libraries are opened on first use rather than at start-up:
// loading them with their dependency trees (X11, Wayland, PulseAudio, FluidSynth, libtiff...)
// costs more than a whole short stage run headless, which needs none of them.
//
// The SDL functions the engine calls are defined in SdlFunctions.cpp as forwarders that look the
// real function up in its library on their first call, so the callers stay plain SDL code.
namespace mc {
namespace sdl {

enum class Library { Core, Image, Mixer, Ttf };

// Opens the library (and SDL itself, which the others sit on); false, with the loader's reason on
// stderr once, when it is not installed. Back ends call this before choosing SDL.
bool open(Library library);
// Whether this process has opened the library (tests check that headless runs leave SDL alone).
bool isOpen(Library library);
// The named function of the library, opening it first. A library or function that cannot be
// found here ends the program with a message: callers check open() before they use SDL at all.
void* function(Library library, const char* name);

}  // namespace sdl
}  // namespace mc
