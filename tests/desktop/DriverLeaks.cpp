// Mesa's drivers (and libepoxy's dispatch tables) keep a few allocations until the process ends and
// are unloaded before the leak check runs, so their leaks would show as "<unknown module>". The
// fixture pins them loaded (PinGlDrivers) and the reports name, and here skip, the driver's own.
#include <dlfcn.h>
#include <link.h>

#include <string_view>

#include "tests/desktop/GlFixture.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libLLVM\n"
         "leak:libglapi.so\nleak:libGLX_mesa.so\nleak:libepoxy.so\n";
}

namespace hatch::testing {

void PinGlDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("dri") != std::string_view::npos ||
            name.find("mesa") != std::string_view::npos ||
            name.find("gallium") != std::string_view::npos ||
            name.find("glapi") != std::string_view::npos)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace hatch::testing
