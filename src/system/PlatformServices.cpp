/*
 * Keeps one shared set of services, created on first use.
 */
#include "system/PlatformServices.h"

PlatformServices& platformServices() {
    static PlatformServices services;
    return services;
}
