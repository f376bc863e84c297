/*
 * Goes through the libraries loaded at the moment of the call and pins those whose path contains a
 * driver's name, so it must run after the GL drivers are loaded.
 */
#include "platform/desktop/GlDriverPins.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string_view>

// Read by LeakSanitizer in sanitizer builds; an unused function otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libLLVM\n"
         "leak:libglapi.so\nleak:libGLX_mesa.so\nleak:libepoxy.so\n";
}

namespace hatch {

void PinGlDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        // RTLD_NOLOAD keeps dlopen from loading anything new; RTLD_NODELETE makes later closes
        // leave the library mapped.
        if (name.find("dri") != std::string_view::npos ||
            name.find("mesa") != std::string_view::npos ||
            name.find("gallium") != std::string_view::npos ||
            name.find("glapi") != std::string_view::npos)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // Zero lets the iteration go on.
        return 0;
      },
      nullptr);
}

}  // namespace hatch
