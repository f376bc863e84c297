// Screen-space UI: vertices in pixels (origin bottom-left), sprite or glyph coordinates,
// colour, and which atlas the quad samples.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;
out float vGlyph;

void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyph = aGlyph;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
