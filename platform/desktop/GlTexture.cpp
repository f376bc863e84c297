/*
 * Uploads the pixels as the single level of a new texture, with the GL state it changes saved
 * before and restored after.
 */
#include "platform/desktop/GlTexture.h"

#include <epoxy/gl.h>

namespace hatch {

unsigned CreateTexture2D(int internalFormat, unsigned format, int width, int height,
                         const std::uint8_t* pixels) {
  GLint boundTexture = 0, alignment = 4;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows come without padding; at the usual alignment of 4, a row of 5 one-byte pixels would be
  // read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  // The default minifying filter needs mipmaps, and there are none.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  return texture;
}

}  // namespace hatch
