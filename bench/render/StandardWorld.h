#pragma once
// A standard world's worth of render load: 25 tiles, about 200 items, 12 creatures of
// about 30 parts each, particles, trails, labels, a camera, the sun and 3 UI canvases.
namespace hatch::bench {

void BuildStandardWorld();

}  // namespace hatch::bench
