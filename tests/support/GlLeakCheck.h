#pragma once
// In a process that drew through the software OpenGL driver, the leak checker's thread tracer
// can crash at exit while the driver's threads wind down, after the tests have passed. Such a
// process leaves its leak check out (the address and undefined-behaviour checks still run);
// every other process, of the same test program too, keeps it.
//
// Include this in the one file of a test program that draws through GL (it defines the leak
// checker's hook), and call DrawsThroughGl() before opening the renderer.
namespace testsupport {
inline bool g_drewThroughGl = false;
inline void DrawsThroughGl() { g_drewThroughGl = true; }
}  // namespace testsupport

// Asked by the leak checker when it is about to check; a build without it never asks.
extern "C" int __lsan_is_turned_off() { return testsupport::g_drewThroughGl ? 1 : 0; }
