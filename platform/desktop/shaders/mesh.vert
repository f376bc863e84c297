// Flat-shaded meshes, one instance per renderer: model matrix, tint, glow, shadow flag.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec2 aGlowShadow;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;

out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPosition;
out float vGlow;
out float vReceiveShadows;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse transpose keeps normals right under non-uniform scale.
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor * aTint;
  vLightPosition = uLightViewProjection * world;
  vGlow = aGlowShadow.x;
  vReceiveShadows = aGlowShadow.y;
  gl_Position = uViewProjection * world;
}
