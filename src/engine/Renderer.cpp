/*
 * Passes the device release on to the texture; null is ignored.
 */
#include "engine/Renderer.h"

#include "engine/Texture.h"

void Renderer::ForgetTexture(Texture* texture) {
    if (texture) texture->ReleaseDevice();
}
