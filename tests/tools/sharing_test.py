#!/usr/bin/env python3
"""The desktop build and the phone's share every file outside the backend folder
(platform/desktop). So no other source the game is built from may include a header of that
folder or of SDL, GL, GLES, EGL, epoxy, ImGui or X11, nor lean on the desktop's environment
(XDG folders, /usr/share, $HOME, a display). What the game needs of the backend goes through
platform/host. A file that must break the rule is listed in EXCEPTIONS with its reason."""
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Folders the phone's build does not compile, or that hold no sources.
NOT_SHARED = {
    "platform/desktop": "the desktop backend itself",
    "tests": "the tests run on the desktop (BUILD_TESTING is off for the phone)",
    "bench": "the benchmarks run on the desktop (HATCH_BENCH is off for the phone)",
    "tools": "scripts for people",
    "build": "build output",
    "docs": "no sources",
    "assets": "authored data",
}
# path -> why it may break the rule. Empty: every shared file keeps it.
EXCEPTIONS = {}

SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
RULES = [
    (re.compile(r'#\s*include\s*[<"]platform/desktop/'), "includes a desktop backend header"),
    (re.compile(r'#\s*include\s*[<"](SDL|GL/|GLES|EGL/|epoxy/|imgui|X11/|glad/|wayland)'),
     "includes a desktop library's header"),
    (re.compile(r"\bSDL_[A-Za-z]"), "calls SDL"),
    (re.compile(r"XDG_"), "reads the desktop's XDG folders"),
    (re.compile(r"/usr/share/"), "names a desktop system folder"),
    (re.compile(r'getenv\(\s*"(HOME|DISPLAY|WAYLAND_DISPLAY)"'), "reads the desktop's environment"),
]
CMAKE_RULE = (re.compile(r"pkg_check_modules\([^)]*\b(sdl2|SDL2_mixer|epoxy|imgui|x11|egl)\b",
                         re.IGNORECASE), "links a desktop library")


def code_lines(text):
    """The lines of `text` with comments blanked, numbered from 1."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    for number, line in enumerate(text.split("\n"), 1):
        yield number, re.sub(r"//.*", "", line)


def violations(root, exceptions):
    found = []
    for folder, dirs, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and
                         os.path.normpath(os.path.join(relative_folder, d)).replace(os.sep, "/")
                         not in NOT_SHARED)
        for name in sorted(files):
            path = os.path.normpath(os.path.join(relative_folder, name)).replace(os.sep, "/")
            if path in exceptions:
                continue
            if name.endswith(SOURCES):
                rules = RULES
            elif name == "CMakeLists.txt":
                rules = [CMAKE_RULE]
            else:
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for number, line in code_lines(text):
                for pattern, what in rules:
                    if pattern.search(line):
                        found.append(f"{path}:{number}: {what}: {line.strip()}")
    return found


class Sharing(unittest.TestCase):
    def test_the_check_finds_what_breaks_the_rule(self):
        with tempfile.TemporaryDirectory() as root:
            def write(path, text):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            write("app/main.cpp", '#include "platform/desktop/DesktopHost.h"\n')
            write("core/Save.cpp", 'int a;\nauto d = std::getenv("XDG_DATA_HOME");\n')
            write("platform/ui/Font.cpp", "/* old:\n#include <SDL.h>\n*/\n// SDL_Init\n")
            write("platform/desktop/Window.cpp", "#include <SDL.h>\n")
            write("platform/store/CMakeLists.txt", "pkg_check_modules(S REQUIRED sdl2)\n")
            write("tests/desktop/WindowTest.cpp", "#include <SDL.h>\n")
            write("world/Odd.cpp", "#include <epoxy/gl.h>\n")
            found = violations(root, {"world/Odd.cpp": "a test of the list"})
            self.assertEqual([line.split(": ")[0] for line in found],
                             ["app/main.cpp:1", "core/Save.cpp:2", "platform/store/CMakeLists.txt:1"])

    def test_nothing_outside_the_backend_names_it(self):
        found = violations(ROOT, EXCEPTIONS)
        self.assertEqual(found, [], "\n" + "\n".join(found) +
                         "\nreach the backend through platform/host, or move the code into "
                         "platform/desktop (docs/android.md, 'What is shared')")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
