/*
 * Fills a CuboidModel from JSON in one pass. Load parses the text and gives the root to a Reader,
 * whose methods check each value and throw a Refusal carrying the path of the field at fault. Load
 * catches it, logs it and returns null, so a half-filled model does not reach the caller. The
 * order of sections matters: tracks look up parts, states look up clips, and the default state
 * looks up states.
 */
#include "engine/anim/CuboidModelLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "engine/anim/EulerAngles.h"
#include "engine/anim/ModelComponents.h"
#include "engine/core/NameHash.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// A fault at a field; the loader turns it into the one log line of the refusal.
struct Refusal : std::runtime_error {
  // The path of the field, kept apart from the reason in what() so that Load can log both.
  std::string field;
  Refusal(std::string at, const std::string& reason) : std::runtime_error(reason), field(std::move(at)) {}
};

// A name's place here is its index in faceTiles: "front" is fifth and sets faceTiles[4].
// Reordering the names would move tiles to other faces.
constexpr std::array<const char*, ModelPart::FaceCount> kFaceNames{"right", "left", "top", "bottom", "front", "back"};

// Expects an empty model: sections append to its lists, and a part or state name already there is
// refused as a second one. It holds the model by reference, so the model must outlive it.
class Reader {
public:
  Reader(CuboidModel& target, int textureDivision) : model(target), division(textureDivision) {}

  void Read(const Json& root) {
    if (!root.is_object()) throw Refusal("(file)", "not a JSON object");
    if (root.contains("texture")) model.texture = String(root["texture"], "texture");
    // Must be set before the parts are read, since Tile checks every tile against model.division.
    model.division = root.contains("division") ? Integer(root["division"], "division", 1) : division;
    const Json& parts = Member(root, "parts", "");
    if (!parts.is_array() || parts.empty()) throw Refusal("parts", "no parts");
    for (std::size_t i = 0; i < parts.size(); ++i) ReadPart(parts[i], fmt::format("parts[{}]", i), -1);
    if (root.contains("colliders")) ReadColliders(root["colliders"]);
    if (root.contains("component")) ReadComponent(root["component"]);
    if (root.contains("clips")) ReadClips(root["clips"]);
    if (root.contains("states")) ReadStates(root["states"]);
    if (root.contains("defaultState")) {
      const std::string name = String(root["defaultState"], "defaultState");
      const CuboidModel::State* state = model.FindState(NameHash(name));
      if (state == nullptr) throw Refusal("defaultState", fmt::format("no state \"{}\"", name));
      // The state pointer lies inside model.states, so the difference is the index: the third
      // state gives 2. Without the field the model keeps -1, the rest pose.
      model.defaultState = static_cast<int>(state - model.states.data());
    }
  }

private:
  // The check comes first because operator[] on a const object must not be given an absent key.
  // contains is also false for a value that is not an object, so a number in place of a collider
  // is reported as a missing "size". An empty at gives the bare key, without a leading dot.
  static const Json& Member(const Json& object, const char* key, const std::string& at) {
    if (!object.contains(key)) throw Refusal(at.empty() ? key : at + "." + key, "missing");
    return object[key];
  }
  static std::string String(const Json& value, const std::string& at) {
    if (!value.is_string() || value.get<std::string>().empty()) throw Refusal(at, "not a name");
    return value.get<std::string>();
  }
  // A number written as 28.0 is parsed as floating point and refused, even though its value is
  // whole.
  static int Integer(const Json& value, const std::string& at, int least) {
    if (!value.is_number_integer() || value.get<int>() < least)
      throw Refusal(at, fmt::format("not a whole number of at least {}", least));
    return value.get<int>();
  }
  static float Number(const Json& value, const std::string& at) {
    if (!value.is_number()) throw Refusal(at, "not a number");
    return value.get<float>();
  }
  static bool Flag(const Json& value, const std::string& at) {
    if (!value.is_boolean()) throw Refusal(at, "not true or false");
    return value.get<bool>();
  }
  static Vec3 Vector(const Json& value, const std::string& at) {
    if (!value.is_array() || value.size() != 3) throw Refusal(at, "not three numbers");
    return {Number(value[0], at), Number(value[1], at), Number(value[2], at)};
  }
  // Only an absent key gives the fallback; a key that is present but null is refused by Vector.
  static Vec3 Optional(const Json& object, const char* key, const std::string& at, Vec3 fallback) {
    return object.contains(key) ? Vector(object[key], at + "." + key) : fallback;
  }

  // Columns and rows count from 0, so with a division of 28 the last tile is [27, 27] and [28, 0]
  // is refused. Elements after the second are ignored.
  Int2 Tile(const Json& value, const std::string& at) const {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
      throw Refusal(at, "not a tile [column, row]");
    const Int2 tile{value[0].get<int>(), value[1].get<int>()};
    if (tile.x < 0 || tile.y < 0 || tile.x >= model.division || tile.y >= model.division)
      throw Refusal(at, fmt::format("tile [{}, {}] is outside the {} x {} texture", tile.x, tile.y,
                                    model.division, model.division));
    return tile;
  }

  // Adds the part and then its children, depth first, which gives the parents-before-children
  // order that PartMatrices depends on. parent is an index into model.parts, -1 for a top-level
  // part.
  void ReadPart(const Json& json, const std::string& at, int parent) {
    if (!json.is_object()) throw Refusal(at, "not an object");
    ModelPart part;
    part.name = String(Member(json, "name", at), at + ".name");
    // Names must be unique in the whole tree, not just among siblings, because tracks find their
    // part by name alone.
    if (model.FindPart(part.name) >= 0) throw Refusal(at + ".name", fmt::format("a second part \"{}\"", part.name));
    part.parent = parent;
    part.pivot = Optional(json, "pivot", at, part.pivot);
    part.size = Vector(Member(json, "size", at), at + ".size");
    if (part.size.x < 0 || part.size.y < 0 || part.size.z < 0) throw Refusal(at + ".size", "a negative size");
    part.offset = Optional(json, "offset", at, part.offset);
    part.rotation = Optional(json, "rotation", at, part.rotation);
    // Fills all faces, so it must run before "faces": with tile [1, 2] and front [3, 4], front
    // ends as [3, 4] and the other five stay [1, 2].
    if (json.contains("tile")) part.faceTiles.fill(Tile(json["tile"], at + ".tile"));
    if (json.contains("faces")) {
      const Json& faces = json["faces"];
      if (!faces.is_object()) throw Refusal(at + ".faces", "not an object");
      for (const auto& [key, value] : faces.items()) {
        const auto face = std::find(kFaceNames.begin(), kFaceNames.end(), key);
        if (face == kFaceNames.end()) throw Refusal(at + ".faces." + key, "not a face name");
        part.faceTiles[static_cast<std::size_t>(face - kFaceNames.begin())] = Tile(value, at + ".faces." + key);
      }
    }
    if (json.contains("color")) {
      const Json& c = json["color"];
      if (!c.is_array() || (c.size() != 3 && c.size() != 4)) throw Refusal(at + ".color", "not three or four numbers");
      part.color = {Number(c[0], at + ".color"), Number(c[1], at + ".color"), Number(c[2], at + ".color"),
                    c.size() == 4 ? Number(c[3], at + ".color") : 1.0f};
    }
    if (json.contains("glow")) part.glow = Flag(json["glow"], at + ".glow");
    // Taken before the push, when the size equals the index the part will get. The children are
    // given this index rather than a reference, since their own pushes may move the vector's
    // storage.
    const int index = static_cast<int>(model.parts.size());
    model.parts.push_back(std::move(part));
    if (!json.contains("children")) return;
    const Json& children = json["children"];
    if (!children.is_array()) throw Refusal(at + ".children", "not a list");
    for (std::size_t i = 0; i < children.size(); ++i)
      ReadPart(children[i], fmt::format("{}.children[{}]", at, i), index);
  }

  void ReadColliders(const Json& json) {
    if (!json.is_array()) throw Refusal("colliders", "not a list");
    for (std::size_t i = 0; i < json.size(); ++i) {
      const std::string at = fmt::format("colliders[{}]", i);
      CuboidModel::ColliderBox box;
      // A box without a center sits at the model's origin, while its size must be given.
      box.center = Optional(json[i], "center", at, box.center);
      box.size = Vector(Member(json[i], "size", at), at + ".size");
      model.colliders.push_back(box);
    }
  }

  void ReadComponent(const Json& json) {
    // An explicit null means the same as leaving the component out.
    if (json.is_null()) return;
    if (!json.is_object()) throw Refusal("component", "not an object");
    model.component = String(Member(json, "name", "component"), "component.name");
    // Checked against the registry as it is now, so a component must be registered before the
    // models that name it are loaded.
    if (!ModelComponents::IsKnown(model.component))
      throw Refusal("component.name", fmt::format("unknown component \"{}\"", model.component));
    if (json.contains("values")) {
      if (!json["values"].is_object()) throw Refusal("component.values", "not an object");
      // Copied, because the parsed JSON is gone once Load returns. Without values the model keeps
      // its empty object.
      model.componentValues = json["values"];
    }
  }

  // Reads keys of the form [time, x, y, z]; convert makes the key's value from the last three
  // numbers. With EulerDegrees, [0.4, 0, 90, 0] becomes a quarter turn about y at 0.4 s. An empty
  // list is refused, so a channel without keys must be left out.
  template <class T, class Convert>
  std::vector<Keyframe<T>> Keys(const Json& json, const std::string& at, Convert convert) const {
    if (!json.is_array() || json.empty()) throw Refusal(at, "no keys");
    std::vector<Keyframe<T>> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const std::string keyAt = fmt::format("{}[{}]", at, i);
      const Json& key = json[i];
      if (!key.is_array() || key.size() != 4) throw Refusal(keyAt, "not [time, x, y, z]");
      const float time = Number(key[0], keyAt);
      if (time < 0) throw Refusal(keyAt, "a negative time");
      keys.push_back({time, convert(Vec3(Number(key[1], keyAt), Number(key[2], keyAt), Number(key[3], keyAt)))});
    }
    // The file may list keys in any order, but ReadClips takes the last one as the latest. The
    // stable sort keeps keys of equal time in file order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
  }

  void ReadClips(const Json& json) {
    if (!json.is_array()) throw Refusal("clips", "not a list");
    std::set<std::string> names;
    for (std::size_t c = 0; c < json.size(); ++c) {
      const std::string at = fmt::format("clips[{}]", c);
      const Json& clipJson = json[c];
      if (!clipJson.is_object()) throw Refusal(at, "not an object");
      AnimationClip clip;
      clip.name = String(Member(clipJson, "name", at), at + ".name");
      // States find their clip by name and take the first match, so a second clip of the same name
      // could not be reached.
      if (!names.insert(clip.name).second) throw Refusal(at + ".name", fmt::format("a second clip \"{}\"", clip.name));
      if (clipJson.contains("loop")) clip.loop = Flag(clipJson["loop"], at + ".loop");
      float last = 0;
      // Choosing between a stored value and a temporary yields a temporary copy; binding it to a
      // const reference keeps it alive for the rest of this loop pass.
      const Json& tracks = clipJson.contains("tracks") ? clipJson["tracks"] : Json::array();
      if (!tracks.is_array()) throw Refusal(at + ".tracks", "not a list");
      for (std::size_t t = 0; t < tracks.size(); ++t) {
        const std::string trackAt = fmt::format("{}.tracks[{}]", at, t);
        const Json& trackJson = tracks[t];
        AnimationTrack track;
        const std::string part = String(Member(trackJson, "part", trackAt), trackAt + ".part");
        track.part = model.FindPart(part);
        if (track.part < 0) throw Refusal(trackAt + ".part", fmt::format("no part \"{}\"", part));
        if (trackJson.contains("rotation"))
          track.rotation = Keys<Quat>(trackJson["rotation"], trackAt + ".rotation", EulerDegrees);
        if (trackJson.contains("position"))
          track.position = Keys<Vec3>(trackJson["position"], trackAt + ".position", [](Vec3 v) { return v; });
        if (trackJson.contains("scale"))
          track.scale = Keys<Vec3>(trackJson["scale"], trackAt + ".scale", [](Vec3 v) { return v; });
        // Position and scale share one key type and so one loop; rotation keys hold quaternions
        // and are handled just after.
        for (const auto* keys : {&track.position, &track.scale})
          if (!keys->empty()) last = std::max(last, keys->back().time);
        if (!track.rotation.empty()) last = std::max(last, track.rotation.back().time);
        clip.tracks.push_back(std::move(track));
      }
      // Without a given length the latest key of all tracks decides: rotation ending at 0.4 and
      // position at 0.25 give 0.4, and no keys give 0. A given length wins even when it is shorter
      // than the last key.
      clip.length = clipJson.contains("length") ? Number(clipJson["length"], at + ".length") : last;
      if (clip.length < 0) throw Refusal(at + ".length", "a negative length");
      model.clips.push_back(std::move(clip));
    }
  }

  void ReadStates(const Json& json) {
    if (!json.is_array()) throw Refusal("states", "not a list");
    for (std::size_t s = 0; s < json.size(); ++s) {
      const std::string at = fmt::format("states[{}]", s);
      CuboidModel::State state;
      state.name = String(Member(json[s], "name", at), at + ".name");
      state.hash = NameHash(state.name);
      // Compares hashes, not names, so two different names that share a hash are refused too; Play
      // could not tell them apart.
      if (model.FindState(state.hash)) throw Refusal(at + ".name", fmt::format("a second state \"{}\"", state.name));
      // A state without a "clip" plays the clip that bears its own name.
      const std::string clip = json[s].contains("clip") ? String(json[s]["clip"], at + ".clip") : state.name;
      const auto found = std::find_if(model.clips.begin(), model.clips.end(),
                                      [&](const AnimationClip& c) { return c.name == clip; });
      if (found == model.clips.end()) throw Refusal(at + ".clip", fmt::format("no clip \"{}\"", clip));
      state.clip = static_cast<int>(found - model.clips.begin());
      model.states.push_back(std::move(state));
    }
  }

  CuboidModel& model;
  // The caller's tile count, used when the file gives no "division".
  int division;
};

}  // namespace

std::shared_ptr<CuboidModel> CuboidModelLoader::Load(std::string_view name, std::string_view text, int division) {
  auto model = std::make_shared<CuboidModel>();
  model->name = std::string(name);
  try {
    // The Reader hands out references into root, so root must live until Read returns.
    const Json root = Json::parse(text);
    Reader(*model, division).Read(root);
  } catch (const Refusal& refusal) {
    Log::Error(fmt::format("Model \"{}\" refused: {}: {}", name, refusal.field, refusal.what()));
    return nullptr;
  } catch (const Json::exception& error) {
    // Errors from the JSON library carry no field path of ours, so the whole file is named as the
    // place.
    Log::Error(fmt::format("Model \"{}\" refused: (file): {}", name, error.what()));
    return nullptr;
  }
  return model;
}

}  // namespace Engine
