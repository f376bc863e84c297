/*
 * Compares each file in the shader folder with the source that ShaderSource returns for its name,
 * then has glslangValidator compile it under the preamble of each dialect. The folder path is
 * relative, so the tests must run from the directory that holds platform/, with the validator on
 * the PATH.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/desktop/ShaderSource.h"
#include "tests/support/TempDir.h"

namespace hatch {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, not as an error.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every shader compiles both as desktop GL 3.3 and as the phones' GLES 3.0.
TEST(Shaders, EveryShaderValidatesAsGl33AndGles30) {
  const fs::path folder = "platform/desktop/shaders";
  const test::TempDir temp;
  const fs::path& scratch = temp.path();
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string source = Read(entry.path());
    EXPECT_EQ(ShaderSource(name), source) << name << " is not the compiled-in source";
    for (ShaderDialect dialect : {ShaderDialect::Gl33, ShaderDialect::Gles30}) {
      // glslangValidator picks the stage from the extension.
      const fs::path file =
          scratch / (std::string(dialect == ShaderDialect::Gles30 ? "es_" : "gl_") + "shader" +
                     entry.path().extension().string());
      // The temporary stream closes at the end of this statement, so the text is written out
      // before the validator opens the file.
      std::ofstream(file) << WithPreamble(source, dialect);
      const std::string command =
          "glslangValidator " + file.string() + " > " + (scratch / "log.txt").string() + " 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0)
          << name << (dialect == ShaderDialect::Gles30 ? " as GLES 3.0: " : " as GL 3.3: ")
          << Read(scratch / "log.txt");
    }
    ++checked;
  }
  // Without a minimum, an empty folder would pass with nothing checked.
  EXPECT_GE(checked, 6);
}

TEST(Shaders, UnknownNamesHaveNoSource) {
  EXPECT_TRUE(ShaderSource("missing.frag").empty());
}

}  // namespace
}  // namespace hatch
