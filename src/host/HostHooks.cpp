/*
 * Holds the one hook table, built on first use so that static registrars in any source file can
 * fill it before main.
 */
#include "host/HostHooks.h"

HostHooks& GetHostHooks() {
    static HostHooks hooks;
    return hooks;
}
