in vec2 vUv;
in vec4 vColor;
in float vGlyph;

uniform sampler2D uSprites;
uniform sampler2D uGlyphs;  // coverage in the red channel

out vec4 fragColor;

void main() {
  // Both atlases are sampled so one draw serves icons and text alike.
  vec4 sprite = texture(uSprites, vUv);
  vec4 glyph = vec4(1.0, 1.0, 1.0, texture(uGlyphs, vUv).r);
  fragColor = mix(sprite, glyph, step(0.5, vGlyph)) * vColor;
}
