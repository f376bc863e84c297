/*
 * Draws UI into a real GL window and checks the pixels, the draw counts and the GL state
 * afterwards; the last test puts the shaders through an external validator instead. SetUp() opens
 * the window before it starts the renderer and passes the drawable size on to the UI's screen.
 * Draw() clears, renders and reads the frame back into the pixel list that At() looks into, so
 * At() needs a Draw() before it.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/ShaderSource.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/ui/Label.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hatch {
namespace {

// The GL driver keeps a few allocations past its unloading; they are not ours to find.
struct DriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  // LeakSanitizer ignores what this thread allocates for as long as this object lives.
  __lsan::ScopedDisabler disabler;
#endif
};

class UiPixels : public ::testing::Test, protected testing::UiFixture {
 protected:
  // Set before a window is opened, since SDL reads the variable when its video starts. The tests
  // then need no display.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  void SetUp() override {
    ASSERT_TRUE(window.Open(360, 640, "ui test"));
    // The drawable may differ from the size asked for, so the rest works with what the window
    // reports.
    window.DrawableSize(width, height);
    ASSERT_TRUE(renderer.Init());
    Screen(width, height);
  }

  // RGBA of a pixel, counted from the bottom-left like UI coordinates.
  const std::uint8_t* At(int x, int y) {
    // Rows are stored from the top, so y is turned over: with a height of 640, y = 0 reads row
    // 639. The pointer holds until the next Draw() replaces the list.
    return &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
  }
  void Draw() {
    // Black, so a pixel the UI did not touch reads 0 in its colours.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(rt.scene(), width, height);
    glFinish();
    pixels = ReadPixels(width, height);
  }

  // Declared before the window and the renderer, so it is built before them and outlives them
  // both.
  DriverLeaksIgnored ignored;
  DesktopWindow window;
  // Declared after the window, so it is destroyed while the window still exists.
  UiRenderer renderer;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

TEST_F(UiPixels, AnImageColoursItsRectangleInOneDraw) {
  GameObject& panel = Element("panel", canvas.transform(), {0, 0}, {0, 0}, {300, 600}, {900, 600});
  panel.GetComponent<Image>()->color = {1, 0, 0, 1};
  Draw();
  const UiRect rect = *UiLayout::ScreenRect(panel.transform(), Vec2(width, height));
  const Vec2 centre = rect.center();
  const auto* inside = At(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_EQ(inside[0], 255);
  EXPECT_EQ(inside[1], 0);
  // Samples lie three pixels off an edge, so cutting a coordinate to a whole number cannot carry
  // them across it.
  const auto* left = At(static_cast<int>(rect.min.x) - 3, static_cast<int>(centre.y));
  const auto* above = At(static_cast<int>(centre.x), static_cast<int>(rect.max.y) + 3);
  EXPECT_EQ(left[0], 0);
  EXPECT_EQ(above[0], 0);
  EXPECT_EQ(At(static_cast<int>(rect.min.x) + 3, static_cast<int>(rect.max.y) - 3)[0], 255);
  EXPECT_EQ(renderer.drawCalls(), 1);
  EXPECT_EQ(renderer.triangles(), 2);

  // Hidden with its canvas: nothing drawn.
  canvas.SetEnabled(false);
  Draw();
  EXPECT_EQ(At(static_cast<int>(centre.x), static_cast<int>(centre.y))[0], 0);
  EXPECT_EQ(renderer.drawCalls(), 0);
}

TEST_F(UiPixels, TextAndIconsShareTheDraw) {
  GameObject& panel =
      Element("panel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 300});
  panel.GetComponent<Image>()->color = {0, 0, 1, 1};
  GameObject& text = *GameObject::Create("text", &panel.transform());
  Label& label = *text.AddComponent<Label>();
  label.text = "<sprite=0>1250 <color=#00FF00>ok</color>";
  label.fontSize = 120;
  Draw();
  EXPECT_EQ(renderer.drawCalls(), 1);
  // Two triangles for the panel and two for each of six glyphs is the floor; the text has six
  // visible characters and a sprite.
  EXPECT_GT(renderer.triangles(), 2 + 2 * 6);
  int white = 0, green = 0, gold = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const auto* p = &pixels[i];
    // A comparison adds 0 or 1. The limits leave room for smoothed edges, and a bare panel pixel
    // (0, 0, 255) passes none of the three.
    white += p[0] > 200 && p[1] > 200 && p[2] > 200;
    green += p[0] < 60 && p[1] > 200 && p[2] < 60;
    gold += p[0] > 200 && p[1] > 120 && p[2] < 80;
  }
  EXPECT_GT(white, 50);
  EXPECT_GT(green, 20);
  EXPECT_GT(gold, 50);
}

TEST_F(UiPixels, GlStateIsPutBack) {
  Element("panel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // A viewport unlike the window's size, so one left behind by the renderer would show.
  glViewport(1, 2, 30, 40);
  Draw();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLint program = -1, viewport[4];
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(viewport[2], 30);
  // GL keeps an error until it is asked for, so this answers for the earlier calls too.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(UiShaders, CompileAsGles30) {
  const test::TempDir temp;
  for (const char* name : {"ui.vert", "ui.frag"}) {
    const std::string path = (temp.path() / name).string();
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the validator reads it.
    std::ofstream(path) << WithPreamble(ShaderSource(name), ShaderDialect::Gles30);
    // The validator tells the shader stage from the file's ending, which is why the names are
    // kept. A missing tool fails the test as well.
    const std::string command = "glslangValidator " + path + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
  }
}

}  // namespace
}  // namespace hatch
