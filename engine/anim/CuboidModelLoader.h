#pragma once
// Reads a cuboid model from its JSON text. A file with a fault (bad JSON, a missing or
// misspelt part, a tile outside the texture, an unknown component, a state without its clip)
// is refused: the error names the model and the field, "Model \"DoorBlock\" refused:
// clips[0].tracks[1].part: no part \"lid\"", and nothing is returned, so the game goes on
// without that model. Any thread (it touches no shared state besides reading the component
// registry, which is filled before loading starts).
//
// The format, in block units (one block is 1), the model's origin at its cell's centre and its
// front facing +z:
//   { "texture": "address.png" (optional, the block atlas when absent), "division": 28,
//     "parts": [ { "name": "door", "pivot": [x,y,z], "size": [w,h,d], "offset": [x,y,z],
//                  "rotation": [rx,ry,rz], "tile": [i,j], "faces": {"front": [i,j], ...},
//                  "color": [r,g,b(,a)], "glow": false, "children": [ ... ] } ],
//     "colliders": [ { "center": [x,y,z], "size": [w,h,d] } ],
//     "component": { "name": "DoorEntity", "values": { ... } },
//     "clips": [ { "name": "Door_Open", "length": 0.4, "loop": false,
//                  "tracks": [ { "part": "door", "rotation": [[t, rx, ry, rz], ...],
//                                "position": [[t, x, y, z], ...], "scale": [[t, x, y, z]] } ] } ],
//     "states": [ { "name": "Door_Open", "clip": "Door_Open" } ], "defaultState": "Door_Close" }
// Face names: "right" (+x), "left", "top", "bottom", "front" (+z), "back". "tile" sets every face,
// "faces" then overrides single ones; faces without a tile show the part's colour alone.

#include <memory>
#include <string_view>

#include "engine/anim/CuboidModel.h"

namespace Engine {

class CuboidModelLoader {
public:
  // The model named name (for the log) from text; tiles count in division per row and column
  // unless the file gives its own. Null when refused (logged). The caller owns the model.
  static std::shared_ptr<CuboidModel> Load(std::string_view name, std::string_view text, int division);
};

}  // namespace Engine
