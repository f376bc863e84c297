in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform int uAlphaTexture;  // font atlases keep coverage in the red channel

out vec4 fragColor;

void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaTexture == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = t * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
