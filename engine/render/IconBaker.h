#pragma once
// IconBaker: draws the meshes of an object and everything below it into a small square
// picture on the CPU (no GPU needed, so the headless runtime bakes the same icons): an
// orthographic view from above the front, turned a little, lit from the upper left,
// fitted into the square with a margin, edges smoothed by supersampling. The background
// is transparent.
//
// Renderers count whether or not their objects are active, so a template copied under
// an inactive holder (never drawn in the world) can be baked.

#include "engine/render/ImageFile.h"

namespace sf {

class GameObject;

struct IconView {
  float pitchDegrees = 30.0f;  // looking down, 0..90
  float yawDegrees = 35.0f;    // turned around the up axis
  float margin = 0.08f;        // share of the side left free on each edge, 0..0.4
  // Meshes lying wholly below this height above the root (marks on the floor such as a
  // stack pad) are left out; 0 keeps everything. World units, >= 0.
  float groundMarks = 0.0f;
};

// The picture, size x size pixels (size > 0); empty when nothing below root has a mesh.
ImageFile BakeIcon(const GameObject& root, int size, const IconView& view = {});

}  // namespace sf
