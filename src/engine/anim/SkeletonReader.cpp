/*
 * Turns JSON text into a SkeletonData and refuses the whole file at its first fault. Load looks in
 * a cache and hands the text to Read, which parses it into a tree; Parse then builds the parts in
 * order: bones, slots, skins, animations. Each step resolves names to indices in the lists read
 * before it, so the order matters. Helpers carry a "where" text down the calls, and Fail throws it
 * with the fault; Read catches that, logs one line and returns nullptr, so callers never get a
 * half-built skeleton.
 */
#include "engine/anim/SkeletonReader.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A fault in the file; caught in Read, never leaves this file.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Marked noreturn so that functions such as SlotIndex and ParseCurve may end in a call to it
// without returning a value. An empty where marks a fault of the file as a whole and leaves out
// the prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw FormatError(where.empty() ? what : where + ": " + what);
}

// Returns nullptr only for an absent key: a key written as null gives a pointer to a null value,
// and callers tell the two apart. The pointer leads into the parsed tree and is good only while
// that tree lives.
const Json* Member(const Json& obj, const char* key) {
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const Json& RequireObject(const Json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  return j;
}

// Absent and null both give the fallback, while a value of another type is a fault, so a number
// typed as a string is reported and not silently replaced. Callers that need the number must check
// for it first, as KeyTime does.
float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
  const Json* v = Member(obj, key);
  if (v == nullptr || v->is_null()) return fallback;
  if (!v->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
  const double d = v->get<double>();
  if (!std::isfinite(d)) Fail(where, std::string("\"") + key + "\" must be finite");
  return static_cast<float>(d);
}

// Absent and null are treated alike: a fault when required, otherwise an empty string. A required
// string that is present but "" still passes, since only its presence and type are checked.
std::string String(const Json& obj, const char* key, const std::string& where, bool required) {
  const Json* v = Member(obj, key);
  if (v == nullptr || v->is_null()) {
    if (required) Fail(where, std::string("missing \"") + key + "\"");
    return {};
  }
  if (!v->is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
  return v->get<std::string>();
}

// The value 0 to 15 of one hex digit in either case, so 'b' and 'B' both give 11; -1 for any other
// character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two digits per channel and scales 0..255 to 0..1. "#FF000080" loses its '#', and its last
// pair is 8 * 16 + 0 = 128, so alpha is about 0.502. A null is refused here like any other
// non-string, so a colour is left out by omitting its key.
Rgba ParseColor(const Json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "a colour is a string RRGGBB or RRGGBBAA");
  std::string s = v.get<std::string>();
  if (!s.empty() && s.front() == '#') s.erase(0, 1);
  if (s.size() != 6 && s.size() != 8) Fail(where, "colour \"" + s + "\" is not RRGGBB or RRGGBBAA");
  // Starts at 1 so that six digits, which fill only three channels, leave alpha opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < s.size() / 2; ++i) {
    const int hi = HexDigit(s[2 * i]);
    const int lo = HexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) Fail(where, "colour \"" + s + "\" has a non-hex digit");
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// True means stepped. A missing, null or empty curve counts as linear; any other word is a fault,
// so a misspelt curve can't pass as linear.
bool ParseCurve(const Json& key, const std::string& where) {
  const std::string curve = String(key, "curve", where, false);
  if (curve.empty() || curve == "linear") return false;
  if (curve == "stepped") return true;
  Fail(where, "unknown curve \"" + curve + "\" (linear or stepped)");
}

// An empty array is refused, so a timeline named in the file has at least one key; one without
// keys is written by leaving it out.
const Json& RequireKeys(const Json& j, const std::string& where) {
  if (!j.is_array() || j.empty()) Fail(where, "expected a non-empty array of keys");
  return j;
}

// Reads "time" and checks it follows the previous key; grows the end time.
float KeyTime(const Json& key, float previous, std::size_t index, float& end, const std::string& where) {
  RequireObject(key, where);
  const Json* t = Member(key, "time");
  // Checked before Number, which would otherwise turn a missing time into 0.
  if (t == nullptr || !t->is_number()) Fail(where, "missing \"time\"");
  const float time = Number(key, "time", 0.0f, where);
  if (time < 0.0f) Fail(where, "negative time");
  // Equal times are allowed, so two keys at 0.5 pass and 0.5 followed by 0.4 fails.
  if (index > 0 && time < previous) Fail(where, "keys out of time order");
  // The caller shares one end among all timelines of an animation, so it gathers the latest time
  // of any key.
  end = std::max(end, time);
  return time;
}

std::vector<Animation::FloatKey> ReadFloatKeys(const Json& j, float& end, const std::string& where) {
  std::vector<Animation::FloatKey> keys;
  for (const auto& k : RequireKeys(j, where)) {
    // The count of keys read so far is the index of this one, counted from 0 in messages.
    const std::string at = where + " key " + std::to_string(keys.size());
    Animation::FloatKey key;
    key.time = KeyTime(k, keys.empty() ? 0.0f : keys.back().time, keys.size(), end, at);
    key.value = Number(k, "value", 0.0f, at);
    key.stepped = ParseCurve(k, at);
    keys.push_back(key);
  }
  return keys;
}

// The fallback stands in for an axis the key leaves out and should be the value that changes
// nothing: 0 for translate, 1 for scale. A scale key with only "y": 2 thus becomes x 1, y 2.
std::vector<Animation::PairKey> ReadPairKeys(const Json& j, float fallback, float& end, const std::string& where) {
  std::vector<Animation::PairKey> keys;
  for (const auto& k : RequireKeys(j, where)) {
    const std::string at = where + " key " + std::to_string(keys.size());
    Animation::PairKey key;
    key.time = KeyTime(k, keys.empty() ? 0.0f : keys.back().time, keys.size(), end, at);
    key.x = Number(k, "x", fallback, at);
    key.y = Number(k, "y", fallback, at);
    key.stepped = ParseCurve(k, at);
    keys.push_back(key);
  }
  return keys;
}

std::vector<Animation::ColorKey> ReadColorKeys(const Json& j, float& end, const std::string& where) {
  std::vector<Animation::ColorKey> keys;
  for (const auto& k : RequireKeys(j, where)) {
    const std::string at = where + " key " + std::to_string(keys.size());
    Animation::ColorKey key;
    key.time = KeyTime(k, keys.empty() ? 0.0f : keys.back().time, keys.size(), end, at);
    const Json* c = Member(k, "color");
    if (c == nullptr) Fail(at, "missing \"color\"");
    key.color = ParseColor(*c, at);
    key.stepped = ParseCurve(k, at);
    keys.push_back(key);
  }
  return keys;
}

std::vector<Animation::AttachmentKey> ReadAttachmentKeys(const Json& j, float& end, const std::string& where) {
  std::vector<Animation::AttachmentKey> keys;
  for (const auto& k : RequireKeys(j, where)) {
    const std::string at = where + " key " + std::to_string(keys.size());
    Animation::AttachmentKey key;
    key.time = KeyTime(k, keys.empty() ? 0.0f : keys.back().time, keys.size(), end, at);
    // The key must be there even to hide the slot: null passes this test and String then makes it
    // an empty name, while leaving it out is a fault. No curve is read for these keys.
    if (Member(k, "name") == nullptr) Fail(at, "missing \"name\" (null hides the slot)");
    key.name = String(k, "name", at, false);
    keys.push_back(std::move(key));
  }
  return keys;
}

std::vector<BoneData> ReadBones(const Json& root) {
  const Json* list = Member(root, "bones");
  if (list == nullptr || !list->is_array() || list->empty()) Fail("", "\"bones\" must be a non-empty array");
  std::vector<BoneData> bones;
  std::map<std::string, int, std::less<>> index;
  // One pass is enough because parents must come first: a bone enters the index only after its own
  // parent lookup, so it can't name itself or a later bone, and no cycle can form. Every parent
  // index is therefore smaller than the bone's own.
  for (const auto& b : *list) {
    const std::string where = "bone " + std::to_string(bones.size());
    RequireObject(b, where);
    BoneData bone;
    bone.name = String(b, "name", where, true);
    const std::string at = "bone \"" + bone.name + "\"";
    if (index.count(bone.name) != 0) Fail(at, "named twice");
    // The index is the bone's position in the returned vector; slots and timelines store it in
    // place of the name, so the vector must not be reordered later.
    bone.index = static_cast<int>(bones.size());
    const std::string parent = String(b, "parent", at, false);
    if (!parent.empty()) {
      const auto it = index.find(parent);
      if (it == index.end()) Fail(at, "parent \"" + parent + "\" is not a bone listed before it");
      bone.parent = it->second;
    } else if (!bones.empty()) {
      Fail(at, "only the first bone may lack a parent");
    }
    bone.x = Number(b, "x", 0.0f, at);
    bone.y = Number(b, "y", 0.0f, at);
    bone.rotation = Number(b, "rotation", 0.0f, at);
    bone.scaleX = Number(b, "scaleX", 1.0f, at);
    bone.scaleY = Number(b, "scaleY", 1.0f, at);
    index.emplace(bone.name, bone.index);
    bones.push_back(std::move(bone));
  }
  return bones;
}

std::vector<SlotData> ReadSlots(const Json& root, const std::vector<BoneData>& bones) {
  std::vector<SlotData> slots;
  const Json* list = Member(root, "slots");
  if (list == nullptr) return slots;
  if (!list->is_array()) Fail("", "\"slots\" must be an array");
  for (const auto& s : *list) {
    const std::string where = "slot " + std::to_string(slots.size());
    RequireObject(s, where);
    SlotData slot;
    slot.name = String(s, "name", where, true);
    const std::string at = "slot \"" + slot.name + "\"";
    for (const auto& other : slots) {
      if (other.name == slot.name) Fail(at, "named twice");
    }
    slot.index = static_cast<int>(slots.size());
    const std::string bone = String(s, "bone", at, true);
    // -1 marks "not found" until a name matches. Bone names are unique by now, so at most one bone
    // matches.
    slot.bone = -1;
    for (const auto& b : bones) {
      if (b.name == bone) slot.bone = b.index;
    }
    if (slot.bone < 0) Fail(at, "no bone \"" + bone + "\"");
    if (const Json* c = Member(s, "color")) slot.color = ParseColor(*c, at);
    // Not checked against the skins, which are read after the slots.
    slot.attachment = String(s, "attachment", at, false);
    slots.push_back(std::move(slot));
  }
  return slots;
}

// Turns a slot name into its index or fails, so a caller never has to handle "not found".
// BoneIndex does the same for bones.
int SlotIndex(const std::vector<SlotData>& slots, const std::string& name, const std::string& where) {
  for (const auto& s : slots) {
    if (s.name == name) return s.index;
  }
  Fail(where, "no slot \"" + name + "\"");
}

int BoneIndex(const std::vector<BoneData>& bones, const std::string& name, const std::string& where) {
  for (const auto& b : bones) {
    if (b.name == name) return b.index;
  }
  Fail(where, "no bone \"" + name + "\"");
}

std::vector<Skin> ReadSkins(const Json& root, const std::vector<SlotData>& slots) {
  std::vector<Skin> skins;
  const Json* list = Member(root, "skins");
  if (list == nullptr) return skins;
  if (!list->is_object()) Fail("", "\"skins\" must be an object of skins by name");
  skins.reserve(list->size());
  // The ordered JSON type keeps members as written, so skins come out in file order.
  for (auto it = list->begin(); it != list->end(); ++it) {
    const std::string at = "skin \"" + it.key() + "\"";
    RequireObject(it.value(), at);
    // Sized by the slot count, so each index SlotIndex returns below is in range for Add.
    Skin skin(it.key(), slots.size());
    for (auto s = it.value().begin(); s != it.value().end(); ++s) {
      const int slot = SlotIndex(slots, s.key(), at);
      const std::string slotAt = at + " slot \"" + s.key() + "\"";
      RequireObject(s.value(), slotAt);
      for (auto a = s.value().begin(); a != s.value().end(); ++a) {
        const std::string aAt = slotAt + " attachment \"" + a.key() + "\"";
        RequireObject(a.value(), aAt);
        Attachment attachment;
        attachment.name = a.key();
        attachment.region = String(a.value(), "region", aAt, false);
        // Falls back to the attachment's own name, for a region left out, null or empty.
        if (attachment.region.empty()) attachment.region = a.key();
        attachment.x = Number(a.value(), "x", 0.0f, aAt);
        attachment.y = Number(a.value(), "y", 0.0f, aAt);
        attachment.rotation = Number(a.value(), "rotation", 0.0f, aAt);
        attachment.width = Number(a.value(), "width", 0.0f, aAt);
        attachment.height = Number(a.value(), "height", 0.0f, aAt);
        if (attachment.width < 0.0f || attachment.height < 0.0f) Fail(aAt, "negative size");
        skin.Add(slot, std::move(attachment));
      }
    }
    skins.push_back(std::move(skin));
  }
  return skins;
}

// Builds one animation, its bone and slot names resolved to indices. A single end runs through
// every key and event read, which is why the duration is settled last.
Animation ReadAnimation(const std::string& name, const Json& j, const std::vector<BoneData>& bones,
                        const std::vector<SlotData>& slots) {
  const std::string at = "animation \"" + name + "\"";
  RequireObject(j, at);
  float end = 0.0f;
  std::vector<Animation::BoneTimeline> boneTimelines;
  if (const Json* list = Member(j, "bones")) {
    RequireObject(*list, at + " bones");
    for (auto it = list->begin(); it != list->end(); ++it) {
      const std::string bAt = at + " bone \"" + it.key() + "\"";
      RequireObject(it.value(), bAt);
      Animation::BoneTimeline tl;
      tl.bone = BoneIndex(bones, it.key(), at);
      for (auto p = it.value().begin(); p != it.value().end(); ++p) {
        const std::string pAt = bAt + " " + p.key();
        if (p.key() == "rotate") {
          tl.rotate = ReadFloatKeys(p.value(), end, pAt);
        } else if (p.key() == "translate") {
          tl.translate = ReadPairKeys(p.value(), 0.0f, end, pAt);
        } else if (p.key() == "scale") {
          tl.scale = ReadPairKeys(p.value(), 1.0f, end, pAt);
        } else {
          // Unknown timelines are faults, so a misspelt "rotate" is reported instead of leaving
          // the bone still.
          Fail(bAt, "unknown timeline \"" + p.key() + "\" (rotate, translate or scale)");
        }
      }
      boneTimelines.push_back(std::move(tl));
    }
  }
  std::vector<Animation::SlotTimeline> slotTimelines;
  if (const Json* list = Member(j, "slots")) {
    RequireObject(*list, at + " slots");
    for (auto it = list->begin(); it != list->end(); ++it) {
      const std::string sAt = at + " slot \"" + it.key() + "\"";
      RequireObject(it.value(), sAt);
      Animation::SlotTimeline tl;
      tl.slot = SlotIndex(slots, it.key(), at);
      for (auto p = it.value().begin(); p != it.value().end(); ++p) {
        const std::string pAt = sAt + " " + p.key();
        if (p.key() == "color") {
          tl.color = ReadColorKeys(p.value(), end, pAt);
        } else if (p.key() == "attachment") {
          tl.attachment = ReadAttachmentKeys(p.value(), end, pAt);
        } else {
          Fail(sAt, "unknown timeline \"" + p.key() + "\" (color or attachment)");
        }
      }
      slotTimelines.push_back(std::move(tl));
    }
  }
  std::vector<AnimationEvent> events;
  if (const Json* list = Member(j, "events")) {
    if (!list->is_array()) Fail(at, "\"events\" must be an array");
    for (const auto& e : *list) {
      const std::string eAt = at + " event " + std::to_string(events.size());
      RequireObject(e, eAt);
      AnimationEvent ev;
      ev.name = String(e, "name", eAt, true);
      const Json* t = Member(e, "time");
      // As in KeyTime, tested first so that a missing time isn't read as 0. Events aren't required
      // to be in time order here.
      if (t == nullptr || !t->is_number()) Fail(eAt, "missing \"time\"");
      ev.time = Number(e, "time", 0.0f, eAt);
      if (ev.time < 0.0f) Fail(eAt, "negative time");
      if (const Json* i = Member(e, "int")) {
        if (!i->is_number_integer()) Fail(eAt, "\"int\" must be an integer");
        ev.intValue = i->get<int>();
      }
      ev.floatValue = Number(e, "float", 0.0f, eAt);
      ev.stringValue = String(e, "string", eAt, false);
      end = std::max(end, ev.time);
      events.push_back(std::move(ev));
    }
  }
  // With the last key at 0.75 and an event at 0.25, the duration defaults to 0.75; a stated 1.5
  // holds the last pose longer, and 0.5 is refused. An animation without keys or events gets 0.
  float duration = end;
  if (const Json* d = Member(j, "duration")) {
    if (!d->is_number()) Fail(at, "\"duration\" must be a number");
    duration = Number(j, "duration", 0.0f, at);
    if (duration < end) {
      Fail(at,
           "duration " + std::to_string(duration) + " is shorter than its last key or event at " + std::to_string(end));
    }
  }
  return Animation(name, duration, std::move(boneTimelines), std::move(slotTimelines), std::move(events));
}

// Bones must be read before slots, and both before skins and animations, which look names up in
// them. The lists are moved into the result only at the end, once nothing refers to them by name
// any more.
std::shared_ptr<const SkeletonData> Parse(const Json& root, std::string_view source) {
  RequireObject(root, "");
  std::string name = String(root, "name", "", false);
  if (name.empty()) name = std::string(source);
  std::vector<BoneData> bones = ReadBones(root);
  std::vector<SlotData> slots = ReadSlots(root, bones);
  std::vector<Skin> skins = ReadSkins(root, slots);
  std::vector<Animation> animations;
  if (const Json* list = Member(root, "animations")) {
    if (!list->is_object()) Fail("", "\"animations\" must be an object of animations by name");
    for (auto it = list->begin(); it != list->end(); ++it) {
      animations.push_back(ReadAnimation(it.key(), it.value(), bones, slots));
    }
  }
  return std::make_shared<const SkeletonData>(std::move(name), std::move(bones), std::move(slots), std::move(skins),
                                              std::move(animations));
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonReader::Read(std::string_view text, std::string_view source) {
  // The last argument turns parse exceptions off: broken text gives a discarded value instead,
  // tested next.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    Log::Error("Anim", "skeleton \"" + std::string(source) + "\" is not valid JSON");
    return nullptr;
  }
  try {
    return Parse(root, source);
  } catch (const FormatError& e) {
    Log::Error("Anim", "skeleton \"" + std::string(source) + "\": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Anim", "skeleton \"" + std::string(source) + "\": " + e.what());
  }
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonReader::Load(const Resources& resources, std::string_view path) {
  // Weak, so data nothing uses any more is freed; keyed by folder and path.
  static std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> cache;
  // "skeletons/bubble" and "skeletons/bubble.json" are one file.
  std::string_view name = path;
  constexpr std::string_view kExt = ".json";
  // Strictly longer, so a path that is just ".json" isn't cut to nothing.
  if (name.size() > kExt.size() && name.substr(name.size() - kExt.size()) == kExt) name.remove_suffix(kExt.size());
  // The line break keeps folder and path apart: without it, "a" with "bc" and "ab" with "c" would
  // share a key.
  const std::string key = resources.Root() + '\n' + std::string(name);
  // Drops expired entries first, so an entry found below still has its data to lock.
  for (auto it = cache.begin(); it != cache.end();) {
    it = it->second.expired() ? cache.erase(it) : std::next(it);
  }
  if (const auto it = cache.find(key); it != cache.end()) return it->second.lock();
  const auto text = resources.LoadText(path);
  if (!text) return nullptr;
  auto data = Read(*text, path);
  // Failures aren't cached, so the next Load of that path tries the file again.
  if (data != nullptr) cache[key] = data;
  return data;
}

}  // namespace engine
