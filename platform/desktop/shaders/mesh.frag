in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPosition;
in float vGlow;
in float vReceiveShadows;

uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform float uShadowStrength;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;

out vec4 fragColor;

float Lit() {
  if (uShadows == 0 || vReceiveShadows < 0.5) return 1.0;
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015;
  float sum = 0.0;
  // 2x2 samples with hardware comparison: hard shadows with soft-ish steps.
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
  return 1.0 - uShadowStrength * (1.0 - sum * 0.25);
}

void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 light = uAmbient + uLightColor * diffuse * Lit();
  vec3 rgb = vColor.rgb * light + vec3(vGlow);
  fragColor = vec4(clamp(rgb, 0.0, 1.0), vColor.a);
}
