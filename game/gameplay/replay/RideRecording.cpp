/*
 * Packs a recorded ride into one byte string and rebuilds it, refusing bytes that do not hold
 * together. Encode writes inputs, events, keyframes and poses into a body, compresses it, and puts
 * a magic line, format number, JSON header, sizes and a CRC in front. Decode walks the same layout
 * in the same order, so a change on one side needs the same change on the other and a new format
 * number. Save and Load put files around these two, while PoseAt answers from the header's step
 * length and the poses alone.
 */
#include "game/gameplay/replay/RideRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonFile.h"

using engine::Quaternion;
using engine::Vector3;
using json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kMagic = "SPOKESRIDE\n";
constexpr uint32_t kFormat = 1;
// Far beyond any ride (a day of fixed steps), so a hostile length cannot
// make us allocate the machine away.
constexpr uint32_t kMaxSteps = 24u * 3600u * 50u;
// Checked before the header text is taken from the file, so JSON parsing stays bounded at 64 KiB.
constexpr uint32_t kMaxHeader = 64u * 1024u;
// Limits the unpacked size, which Decode allocates before it unpacks. A step takes at most 17
// bytes (a mask and four floats), so 4,320,000 steps need 73,440,000 bytes of inputs, well under
// these 268,435,456.
constexpr uint32_t kMaxBody = 256u * 1024u * 1024u;

// Appends values to out low byte first, whatever the machine's own byte order. U32(0x01020304)
// appends 04 03 02 01.
class Writer {
 public:
  void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
      U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void I16(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    U8(static_cast<uint8_t>(u));
    U8(static_cast<uint8_t>(u >> 8));
  }
  // The bits are copied rather than converted, so a float comes back exactly, negative zero
  // included.
  void F32(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    U32(u);
  }
  void Vec(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Quat(const Quaternion& q) {
    F32(q.x);
    F32(q.y);
    F32(q.z);
    F32(q.w);
  }
  std::string out;
};

// Mirror of Writer over a view it does not own: the bytes must outlive it. A read past the end
// returns zero and clears ok_, which nothing sets again, so callers may read a whole record and
// test ok() once.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == in_.size(); }
  std::size_t left() const { return in_.size() - pos_; }
  uint8_t U8() {
    if (pos_ >= in_.size()) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  uint64_t U64() {
    uint64_t lo = U32();
    return lo | (static_cast<uint64_t>(U32()) << 32);
  }
  int16_t I16() {
    uint16_t lo = U8();
    return static_cast<int16_t>(lo | static_cast<uint16_t>(U8() << 8));
  }
  float F32() {
    uint32_t u = U32();
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
  }
  Vector3 Vec() {
    // Separate declarators and a braced list fix the order of the reads; as plain call arguments
    // x, y and z could be read in any order.
    float x = F32(), y = F32();
    return {x, y, F32()};
  }
  Quaternion Quat() {
    float x = F32(), y = F32(), z = F32();
    return {x, y, z, F32()};
  }
  // All or nothing: when fewer than n bytes are left the position stays put. The view points into
  // the input, not into a copy.
  std::string_view Bytes(std::size_t n) {
    if (n > left()) {
      ok_ = false;
      return {};
    }
    std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The inputs change seldom against fixed steps (a frame holds for one to
// three of them), so each step stores only what changed since the last.
void WriteInputs(Writer& w, const std::vector<RideInput>& inputs) {
  // Starts from the default record, as ReadInputs does; the two must agree or the first step
  // decodes wrongly.
  RideInput last;
  for (const RideInput& in : inputs) {
    uint8_t mask = 0;
    const float now[4] = {in.Vertical, in.Horizontal, in.VerticalMassShift, in.HorizontalMassShift};
    const float was[4] = {last.Vertical, last.Horizontal, last.VerticalMassShift,
                          last.HorizontalMassShift};
    // Compares bits, not values: a change from 0 to -0 counts, so a replay is fed the very same
    // floats.
    for (int i = 0; i < 4; ++i)
      if (std::memcmp(&now[i], &was[i], 4) != 0) mask |= static_cast<uint8_t>(1 << i);
    uint8_t flags = static_cast<uint8_t>(in.rearBrakeOn | in.restartBike << 1 |
                                         in.fullRestartBike << 2 | in.reverse << 3);
    // The low half tells which floats follow; the high half holds the four switches themselves,
    // stored at each step and not as changes. When Vertical goes from 0 to 1 with the rear brake
    // on, the mask is 0x11 and four bytes of 1.0 follow; an unchanged step with no switch on costs
    // one zero byte.
    mask |= static_cast<uint8_t>(flags << 4);
    w.U8(mask);
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) w.F32(now[i]);
    last = in;
  }
}

// Undoes WriteInputs by carrying last from step to step, so a float without its mask bit keeps its
// earlier value. The step count comes from the header, since the body holds none for the inputs.
bool ReadInputs(Reader& r, uint32_t steps, std::vector<RideInput>& inputs) {
  RideInput last;
  // ReadHeader has capped steps, so this reservation is bounded even when the body is far shorter.
  inputs.reserve(steps);
  for (uint32_t s = 0; s < steps && r.ok(); ++s) {
    uint8_t mask = r.U8();
    float* fields[4] = {&last.Vertical, &last.Horizontal, &last.VerticalMassShift,
                        &last.HorizontalMassShift};
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) *fields[i] = r.F32();
    last.rearBrakeOn = mask & 0x10;
    last.restartBike = mask & 0x20;
    last.fullRestartBike = mask & 0x40;
    last.reverse = mask & 0x80;
    inputs.push_back(last);
  }
  return r.ok();
}

// The ordered JSON type keeps the keys in this order, so equal headers give equal text. ReadHeader
// looks the keys up by name and refuses the ride when one it wants is gone.
json HeaderJson(const RideHeader& h) {
  return {
      {"physicsVersion", h.physicsVersion}, {"scene", h.scene},           {"mode", h.mode},
      {"levelIndex", h.levelIndex},         {"levelName", h.levelName},   {"bicycle", h.bicycle},
      {"environment", h.environment},       {"texture", h.texture},       {"seed", h.seed},
      {"fixedStep", h.fixedStep},           {"startPhase", h.startPhase}, {"steps", h.steps},
      {"finishTime", h.finishTime},         {"splits", h.splits}};
}

bool ReadHeader(std::string_view text, RideHeader& h, std::string& error) {
  // With exceptions switched off, bad text yields a discarded value instead of a throw.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "its header is not readable";
    return false;
  }
  // A missing key makes at throw and a wrong type makes get throw; both end in the one catch, and
  // h may then be half filled.
  try {
    h.physicsVersion = j.at("physicsVersion").get<int>();
    h.scene = j.at("scene").get<std::string>();
    h.mode = j.at("mode").get<int>();
    h.levelIndex = j.at("levelIndex").get<int>();
    h.levelName = j.at("levelName").get<std::string>();
    h.bicycle = j.at("bicycle").get<int>();
    h.environment = j.at("environment").get<int>();
    h.texture = j.at("texture").get<int>();
    h.seed = j.at("seed").get<uint32_t>();
    h.fixedStep = j.at("fixedStep").get<float>();
    h.startPhase = j.at("startPhase").get<float>();
    h.steps = j.at("steps").get<uint32_t>();
    h.finishTime = j.at("finishTime").get<float>();
    h.splits = j.at("splits").get<std::vector<float>>();
  } catch (const json::exception& e) {
    error = std::string("its header is incomplete (") + e.what() + ")";
    return false;
  }
  // The test on fixedStep is written so that NaN fails it too; PoseAt divides by this value, so
  // zero must not pass. Mode and environment are limited here because BeginReplay casts them to
  // enums.
  if (h.steps > kMaxSteps || h.mode < 0 || h.mode > 6 || h.levelIndex < 0 || h.bicycle < 0 ||
      h.environment < 1 || h.environment > 4 || h.texture < 0 ||
      !(h.fixedStep > 0 && h.fixedStep < 1) || h.splits.size() > h.steps) {
    error = "its header holds values no ride has";
    return false;
  }
  return true;
}

}  // namespace

// Feeds the 52 bytes of state through Writer in this order. The order is part of the result: swap
// two parts and keyframes already recorded stop matching.
uint64_t RideKeyframe::HashOf(const Vector3& position, const Quaternion& rotation,
                              const Vector3& velocity, const Vector3& angularVelocity) {
  Writer w;
  w.Vec(position);
  w.Quat(rotation);
  w.Vec(velocity);
  w.Vec(angularVelocity);
  uint64_t h = 1469598103934665603ull;
  for (char c : w.out) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

bool RideRecording::PoseAt(float seconds, RidePose& out) const {
  if (poses.empty()) return false;
  // Turns seconds into a position in the pose list. With steps of 0.02 s a pose covers 0.1 s, so
  // 0.25 s gives about 2.5: halfway between poses 2 and 3. Times before the start give the first
  // pose.
  float at = std::max(0.0f, seconds / (header.fixedStep * kPoseSteps));
  std::size_t i = static_cast<std::size_t>(at);
  // Past the last pair, or with a single pose, the last one is held; this also keeps i + 1 in
  // range below.
  if (i + 1 >= poses.size()) {
    out = poses.back();
    return true;
  }
  float f = at - static_cast<float>(i);
  const RidePose& a = poses[i];
  const RidePose& b = poses[i + 1];
  out.position = Vector3::Lerp(a.position, b.position, f);
  out.rotation = Quaternion::Slerp(a.rotation, b.rotation, f);
  return true;
}

std::string RideRecording::Encode() const {
  Writer body;
  WriteInputs(body, inputs);
  body.U32(static_cast<uint32_t>(events.size()));
  for (const RideEvent& e : events) {
    body.U32(e.step);
    body.U8(e.frame);
    body.U8(static_cast<uint8_t>(e.phase));
    body.U8(static_cast<uint8_t>(e.kind));
  }
  body.U32(static_cast<uint32_t>(keyframes.size()));
  for (const RideKeyframe& k : keyframes) {
    body.U32(k.step);
    body.Vec(k.position);
    body.Quat(k.rotation);
    body.Vec(k.velocity);
    body.Vec(k.angularVelocity);
    body.U64(k.hash);
  }
  // The ghost needs no exact rotation: a unit quaternion in 16 bits a part.
  body.U32(static_cast<uint32_t>(poses.size()));
  for (const RidePose& p : poses) {
    body.Vec(p.position);
    // The clamp keeps a part slightly beyond 1 inside 16 bits. A part of 0.5 becomes 16383.5, is
    // stored as 16384, and Decode reads about 0.500015.
    for (float c : {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w})
      body.I16(static_cast<int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 32767.0f)));
  }

  // The buffer is made for the worst case; compress2 then sets packedSize to the bytes used, and
  // the string is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(body.out.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(body.out.data()), static_cast<uLong>(body.out.size()),
            Z_BEST_COMPRESSION);
  packed.resize(packedSize);

  // The copy carries the real number of inputs, whatever header says: Decode needs it to know
  // where the inputs end and the events begin.
  RideHeader h = header;
  h.steps = static_cast<uint32_t>(inputs.size());
  std::string headerText = HeaderJson(h).dump();
  Writer file;
  file.out = std::string(kMagic);
  file.U32(kFormat);
  file.U32(static_cast<uint32_t>(headerText.size()));
  file.out += headerText;
  file.U32(static_cast<uint32_t>(body.out.size()));
  file.U32(static_cast<uint32_t>(packed.size()));
  // Taken over the compressed bytes, so damage to them shows before anything is unpacked.
  file.U32(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size()))));
  file.out += packed;
  return file.out;
}

std::optional<RideRecording> RideRecording::Decode(std::string_view bytes, std::string& error) {
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    error = "it is not a ride recording";
    return std::nullopt;
  }
  Reader r(bytes.substr(kMagic.size()));
  uint32_t format = r.U32();
  // The ok() test lets a file that ends here fall through to the message about being cut short.
  if (r.ok() && format != kFormat) {
    error = "it was written in recording format " + std::to_string(format) + ", this game reads " +
            std::to_string(kFormat);
    return std::nullopt;
  }
  uint32_t headerSize = r.U32();
  std::string_view headerText = headerSize <= kMaxHeader ? r.Bytes(headerSize) : "";
  uint32_t rawSize = r.U32();
  uint32_t packedSize = r.U32();
  uint32_t checksum = r.U32();
  // The packed size has to equal what is left, so both a missing tail and extra bytes are refused.
  // Nothing has been allocated from these sizes yet.
  if (!r.ok() || headerSize > kMaxHeader || rawSize > kMaxBody || packedSize != r.left()) {
    error = "it is cut short or damaged";
    return std::nullopt;
  }
  std::string_view packed = r.Bytes(packedSize);
  if (crc32(0, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size())) !=
      checksum) {
    error = "its checksum does not match: the file is damaged";
    return std::nullopt;
  }
  RideRecording ride;
  if (!ReadHeader(headerText, ride.header, error)) return std::nullopt;

  std::string raw(rawSize, '\0');
  uLongf outSize = rawSize;
  // outSize goes in as the room available and comes out as the bytes written; a body shorter than
  // promised is refused like one that fails to unpack.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &outSize,
                 reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      outSize != rawSize) {
    error = "its body does not unpack";
    return std::nullopt;
  }
  Reader b(raw);
  // From here ok guards the sections: once it is false no further record loop runs, and the
  // half-built ride is dropped at the end.
  bool ok = ReadInputs(b, ride.header.steps, ride.inputs);
  uint32_t n = b.U32();
  // Each record is at least a few bytes, so a count beyond what is left is a lie.
  ok = ok && b.ok() && n <= b.left() / 7;
  for (uint32_t i = 0; ok && i < n; ++i) {
    RideEvent e;
    e.step = b.U32();
    e.frame = b.U8();
    uint8_t phase = b.U8(), kind = b.U8();
    // Tests the raw numbers, since the casts below would accept any byte. A step equal to the step
    // count is allowed: such an event came after the last step.
    ok = b.ok() && phase <= 1 && kind < kRideEventKinds && e.step <= ride.header.steps;
    e.phase = static_cast<RidePhase>(phase);
    e.kind = static_cast<RideEventKind>(kind);
    ride.events.push_back(e);
  }
  n = ok ? b.U32() : 0;
  // A keyframe takes 64 bytes: 4 for the step, 36 for three vectors, 16 for the rotation and 8 for
  // the hash.
  ok = ok && b.ok() && n <= b.left() / 64;
  for (uint32_t i = 0; ok && i < n; ++i) {
    RideKeyframe k;
    k.step = b.U32();
    k.position = b.Vec();
    k.rotation = b.Quat();
    k.velocity = b.Vec();
    k.angularVelocity = b.Vec();
    k.hash = b.U64();
    ok = b.ok() && k.step <= ride.header.steps;
    ride.keyframes.push_back(k);
  }
  n = ok ? b.U32() : 0;
  // Three floats and four 16-bit parts make 20 bytes a pose.
  ok = ok && b.ok() && n <= b.left() / 20;
  for (uint32_t i = 0; ok && i < n; ++i) {
    RidePose p;
    p.position = b.Vec();
    float c[4];
    for (float& v : c)
      v = b.I16() / 32767.0f;
    // Rounding to 16 bits leaves the length slightly off 1, so the rotation is made a unit again
    // before PoseAt blends it.
    p.rotation = Quaternion(c[0], c[1], c[2], c[3]).normalized();
    ride.poses.push_back(p);
  }
  // Left-over bytes count as damage too, as they can mean that the step count and the body
  // disagree.
  if (!ok || !b.ok() || !b.atEnd()) {
    error = "its body is damaged";
    return std::nullopt;
  }
  return ride;
}

bool RideRecording::Save(const std::string& path, std::string& error) const {
  return engine::JsonFile::WriteTextAtomic(path, Encode(), error);
}

std::optional<RideRecording> RideRecording::Load(const std::string& path, std::string& error) {
  // Binary mode keeps newline translation away from the compressed bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto ride = Decode(bytes, error);
  // Completes the sentence Decode began, whose messages start with it or its: the path, then is
  // refused, then it is cut short or damaged.
  if (!ride) error = path + " is refused: " + error;
  return ride;
}
