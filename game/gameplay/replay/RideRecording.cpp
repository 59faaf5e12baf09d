/*
 * Turns a ride into one block of bytes and back. Encode writes inputs, events, keyframes and poses
 * into a body, compresses it, and puts the magic, format, sizes, JSON header and checksum in
 * front. Decode takes the same order and settles sizes and checksum before it parses the header,
 * and the header before it unpacks the body, because later stages rely on limits checked earlier.
 * A field added or moved on one side must be matched on the other, under a new format number.
 */
#include "game/gameplay/replay/RideRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// 2: the checksum covers the header too, and an event's frame count is a
// whole word (a level's instruction can stand for minutes before the Play).
// 1 is still read, its header checked against its body as far as it can be.
constexpr uint32_t kFormat = 2;
constexpr uint32_t kOldestFormat = 1;
// Far beyond any ride (a day of fixed steps), so a hostile length cannot
// make us allocate the machine away.
constexpr uint32_t kMaxSteps = 24u * 3600u * 50u;
// Decode allocates the unpacked size a file declares before unpacking it, so these limits (64 KiB
// and 256 MiB) bound what a small file can ask for.
constexpr uint32_t kMaxHeader = 64u * 1024u;
constexpr uint32_t kMaxBody = 256u * 1024u * 1024u;

// Appends values with no padding or tags, lowest byte first on every machine: U32(258) gives the
// bytes 2, 1, 0, 0. Reader has to ask for the same widths in the same order.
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
  // Copies the bits rather than converting, so every float comes back exactly, -0.0 included.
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

// A byte past the end reads as 0 and turns ok_ false for good, so a caller can read a whole record
// and test ok() once afterwards.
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
    // Separate initialisers run left to right and keep x, y, z in stream order; function arguments
    // would not promise that.
    float x = F32(), y = F32();
    return {x, y, F32()};
  }
  Quaternion Quat() {
    float x = F32(), y = F32(), z = F32();
    return {x, y, z, F32()};
  }
  // The result is a view into the input, not a copy, and lasts only as long as those bytes do. On
  // failure the position stays where it was.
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
  // The first step is stored as a change from a default RideInput, so ReadInputs must start from
  // the same defaults.
  RideInput last;
  for (const RideInput& in : inputs) {
    // The low four bits say which floats follow, and the high four hold the switches, stored at
    // every step. A step where only Vertical changed, with reverse on, has mask 0x81 and takes 5
    // bytes; a step with no changed float takes 1.
    uint8_t mask = 0;
    const float now[4] = {in.Vertical, in.Horizontal, in.VerticalMassShift, in.HorizontalMassShift};
    const float was[4] = {last.Vertical, last.Horizontal, last.VerticalMassShift,
                          last.HorizontalMassShift};
    for (int i = 0; i < 4; ++i)
      if (std::memcmp(&now[i], &was[i], 4) != 0) mask |= static_cast<uint8_t>(1 << i);
    uint8_t flags = static_cast<uint8_t>(in.rearBrakeOn | in.restartBike << 1 |
                                         in.fullRestartBike << 2 | in.reverse << 3);
    mask |= static_cast<uint8_t>(flags << 4);
    w.U8(mask);
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) w.F32(now[i]);
    last = in;
  }
}

bool ReadInputs(Reader& r, uint32_t steps, std::vector<RideInput>& inputs) {
  RideInput last;
  // ReadHeader has already held steps to kMaxSteps, so this reserves at most 4,320,000 entries.
  inputs.reserve(steps);
  for (uint32_t s = 0; s < steps && r.ok(); ++s) {
    uint8_t mask = r.U8();
    float* fields[4] = {&last.Vertical, &last.Horizontal, &last.VerticalMassShift,
                        &last.HorizontalMassShift};
    // A float whose bit is clear keeps its value from the step before, since last is carried
    // through the loop; the switches are set afresh each time.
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

// Continues from an earlier crc, so the header part and the packed body can be summed in turn with
// the same result as if they were joined. A new sum starts from 0.
uint32_t Checksum(uint32_t crc, std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// ReadHeader looks for every one of these keys and refuses a header that lacks one, so the two
// lists have to stay alike.
json HeaderJson(const RideHeader& h) {
  return {
      {"physicsVersion", h.physicsVersion}, {"scene", h.scene},           {"mode", h.mode},
      {"levelIndex", h.levelIndex},         {"levelName", h.levelName},   {"bicycle", h.bicycle},
      {"environment", h.environment},       {"texture", h.texture},       {"seed", h.seed},
      {"fixedStep", h.fixedStep},           {"startPhase", h.startPhase}, {"steps", h.steps},
      {"finishTime", h.finishTime},         {"splits", h.splits}};
}

// Reads the header's fields, each only when it is a number of the right
// kind inside its range, before any conversion: a hostile header gets a
// message, never undefined behaviour.
class HeaderFields {
 public:
  explicit HeaderFields(const json& j) : j_(j) {}

  template <class T>
  void Whole(const char* key, T& out, long long min, long long max) {
    const json* v = Find(key);
    if (!v) return;
    long long n = 0;
    // Unsigned is asked first because the library counts unsigned numbers as integers too.
    // Converted straight to a signed type, 18446744073709551615 would become -1 and could pass as
    // a small value.
    if (v->is_number_unsigned()) {
      uint64_t u = v->get<uint64_t>();
      if (u > static_cast<uint64_t>(max)) return Bad(key);
      n = static_cast<long long>(u);
    } else if (v->is_number_integer()) {
      n = v->get<long long>();
    } else {
      return Bad(key);
    }
    if (n < min || n > max) return Bad(key);
    out = static_cast<T>(n);
  }
  void Seconds(const char* key, float& out, double min, double max) {
    const json* v = Find(key);
    if (v && !Number(*v, out, min, max)) Bad(key);
  }
  void Text(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Bad(key);
    out = v->get<std::string>();
  }
  void Splits(const char* key, std::vector<float>& out, std::size_t maxCount, double max) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array() || v->size() > maxCount) return Bad(key);
    out.clear();
    for (const json& e : *v) {
      float f = 0;
      if (!Number(e, f, 0, max)) return Bad(key);
      out.push_back(f);
    }
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  // Once an error is set each lookup gives null, so the first bad field is the one reported and
  // ReadHeader can ask for all of them without testing in between.
  const json* Find(const char* key) {
    if (!ok()) return nullptr;
    auto it = j_.find(key);
    if (it == j_.end()) {
      error_ = std::string("its header is incomplete (no ") + key + ")";
      return nullptr;
    }
    return &*it;
  }
  static bool Number(const json& v, float& out, double min, double max) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // NaN is neither below min nor above max, so the range tests alone would let it through.
    if (!std::isfinite(d) || d < min || d > max) return false;
    out = static_cast<float>(d);
    return true;
  }
  void Bad(const char* key) { error_ = std::string("its header holds a ") + key + " no ride has"; }

  const json& j_;
  std::string error_;
};

bool ReadHeader(std::string_view text, RideHeader& h, std::string& error) {
  // The last argument turns exceptions off: bad text gives a discarded value instead of a throw.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "its header is not readable";
    return false;
  }
  constexpr long long kMaxIndex = 1000000;
  const double maxSeconds = static_cast<double>(kMaxSteps);  // at a step of at most 1 s
  HeaderFields f(j);
  f.Whole("physicsVersion", h.physicsVersion, 0, kMaxIndex);
  f.Text("scene", h.scene);
  f.Whole("mode", h.mode, 0, 6);
  f.Whole("levelIndex", h.levelIndex, 0, kMaxIndex);
  f.Text("levelName", h.levelName);
  f.Whole("bicycle", h.bicycle, 0, kMaxIndex);
  f.Whole("environment", h.environment, 1, 4);
  f.Whole("texture", h.texture, 0, kMaxIndex);
  f.Whole("seed", h.seed, 0, UINT32_MAX);
  f.Seconds("fixedStep", h.fixedStep, 1e-4, 0.5);
  f.Seconds("startPhase", h.startPhase, 0, 1);
  f.Whole("steps", h.steps, 0, kMaxSteps);
  f.Seconds("finishTime", h.finishTime, -1, maxSeconds);
  f.Splits("splits", h.splits, kMaxSteps, maxSeconds);
  if (!f.ok()) {
    error = f.error();
    return false;
  }
  // What the body bears out: a finished ride ends at its last recorded step
  // (the recorder stops there), and its checkpoints come in order within it.
  const float ridden = static_cast<float>(h.steps) * h.fixedStep;
  // An unfinished ride must hold exactly -1, so -0.5 is refused although it lies in the field's
  // range. With 500 steps of 0.02 s, a finish at 10.0005 s agrees and one at 10.01 s does not.
  bool consistent =
      h.finishTime < 0 ? h.finishTime == -1.0f : std::fabs(h.finishTime - ridden) <= 1e-3f;
  for (std::size_t i = 0; consistent && i < h.splits.size(); ++i)
    consistent = h.splits[i] <= ridden + 1e-3f && (i == 0 || h.splits[i] >= h.splits[i - 1]);
  // The recorder adds at most one split in a fixed step, so there cannot be more splits than
  // steps.
  if (!consistent || h.splits.size() > h.steps) {
    error = "its header does not agree with its ride (finish time or splits)";
    return false;
  }
  return true;
}

}  // namespace

uint64_t RideKeyframe::HashOf(const Vector3& position, const Quaternion& rotation,
                              const Vector3& velocity, const Vector3& angularVelocity) {
  // The 13 floats are laid out as 52 bytes first, so neither padding nor the machine's byte order
  // reaches the hash. Changing this order would make every stored hash mismatch.
  Writer w;
  w.Vec(position);
  w.Quat(rotation);
  w.Vec(velocity);
  w.Vec(angularVelocity);
  uint64_t h = 1469598103934665603ull;
  for (char c : w.out) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and flip the upper bits of the hash.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

bool RideRecording::PoseAt(float seconds, RidePose& out) const {
  if (poses.empty()) return false;
  // Poses lie 0.1 s apart at steps of 0.02 s, so 0.25 s gives 2.5: halfway between poses 2 and 3.
  // A time before the start gives the first pose.
  float at = std::max(0.0f, seconds / (header.fixedStep * kPoseSteps));
  std::size_t i = static_cast<std::size_t>(at);
  // Past the last pair the final pose is held, which also covers a ride with a single pose.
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
    body.U32(e.frame);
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
  // Each pose takes 12 + 8 = 20 bytes. The clamp keeps a part such as 1.0001 from scaling to
  // 32770, which does not fit in 16 bits.
  for (const RidePose& p : poses) {
    body.Vec(p.position);
    for (float c : {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w})
      body.I16(static_cast<int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 32767.0f)));
  }

  // compressBound gives the worst case for the buffer; compress2 then sets packedSize to the bytes
  // it used, and the resize below drops the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(body.out.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(body.out.data()), static_cast<uLong>(body.out.size()),
            Z_BEST_COMPRESSION);
  packed.resize(packedSize);

  // The body starts with the inputs and no count of them, so Decode relies on the header's steps.
  // It is taken from the list itself, in a copy, as the ride's own header may not be up to date.
  RideHeader h = header;
  h.steps = static_cast<uint32_t>(inputs.size());
  std::string headerText = HeaderJson(h).dump();
  Writer file;
  file.U32(kFormat);
  file.U32(static_cast<uint32_t>(headerText.size()));
  file.out += headerText;
  file.U32(static_cast<uint32_t>(body.out.size()));
  file.U32(static_cast<uint32_t>(packed.size()));
  // Everything after the magic is under the checksum, header included.
  uint32_t checksum = Checksum(Checksum(0, file.out), packed);
  file.U32(checksum);
  file.out += packed;
  return std::string(kMagic) + file.out;
}

std::optional<RideRecording> RideRecording::Decode(std::string_view bytes, std::string& error) {
  // Input shorter than the magic just gives a shorter piece that does not match. Once it matches,
  // the cut below stays in range.
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    error = "it is not a ride recording";
    return std::nullopt;
  }
  const std::string_view rest = bytes.substr(kMagic.size());
  Reader r(rest);
  uint32_t format = r.U32();
  // A file too short to hold a format reads as 0; testing ok() first leaves it to the "cut short"
  // message below.
  if (r.ok() && (format < kOldestFormat || format > kFormat)) {
    error = "it was written in recording format " + std::to_string(format) +
            ", this game reads formats " + std::to_string(kOldestFormat) + " to " +
            std::to_string(kFormat);
    return std::nullopt;
  }
  uint32_t headerSize = r.U32();
  // For an oversized header nothing is skipped, and the values read next mean nothing; the test
  // below refuses the file before they are used.
  std::string_view headerText = headerSize <= kMaxHeader ? r.Bytes(headerSize) : "";
  uint32_t rawSize = r.U32();
  uint32_t packedSize = r.U32();
  // Measured before the checksum is read, so it spans the format, both header parts and the two
  // sizes: a header of 300 bytes gives 316.
  const std::size_t covered = rest.size() - r.left();
  uint32_t checksum = r.U32();
  if (!r.ok() || headerSize > kMaxHeader || rawSize > kMaxBody || packedSize != r.left()) {
    error = "it is cut short or damaged";
    return std::nullopt;
  }
  std::string_view packed = r.Bytes(packedSize);
  // Format 1 kept only its body under the checksum.
  uint32_t expected =
      format == 1 ? Checksum(0, packed) : Checksum(Checksum(0, rest.substr(0, covered)), packed);
  if (expected != checksum) {
    error = "its checksum does not match: the file is damaged";
    return std::nullopt;
  }
  RideRecording ride;
  if (!ReadHeader(headerText, ride.header, error)) return std::nullopt;

  std::string raw(rawSize, '\0');
  // Goes in as the room available and comes out as the bytes written. A body larger than declared
  // makes uncompress fail, and a smaller one fails the size test.
  uLongf outSize = rawSize;
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &outSize,
                 reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      outSize != rawSize) {
    error = "its body does not unpack";
    return std::nullopt;
  }
  Reader b(raw);
  bool ok = ReadInputs(b, ride.header.steps, ride.inputs);
  // An event takes 4 + 1 + 1 + 1 = 7 bytes in format 1 and 4 + 4 + 1 + 1 = 10 in format 2, where
  // the frame count is a whole word.
  uint32_t n = b.U32();
  // Each record is at least a few bytes, so a count beyond what is left is a lie.
  ok = ok && b.ok() && n <= b.left() / (format == 1 ? 7 : 10);
  for (uint32_t i = 0; ok && i < n; ++i) {
    RideEvent e;
    e.step = b.U32();
    e.frame = format == 1 ? b.U8() : b.U32();
    uint8_t phase = b.U8(), kind = b.U8();
    // A step equal to the total is allowed: a checkpoint reached in the last step is recorded
    // after that step's input was added.
    ok = b.ok() && phase <= 1 && kind < kRideEventKinds && e.step <= ride.header.steps;
    e.phase = static_cast<RidePhase>(phase);
    e.kind = static_cast<RideEventKind>(kind);
    ride.events.push_back(e);
  }
  // After a failure the count is 0 and the later lists are passed over. A keyframe takes 4 + 12 +
  // 16 + 12 + 12 + 8 = 64 bytes, so with 640 bytes left a count above 10 is refused before one is
  // built.
  n = ok ? b.U32() : 0;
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
  ok = ok && b.ok() && n <= b.left() / 20;
  for (uint32_t i = 0; ok && i < n; ++i) {
    RidePose p;
    p.position = b.Vec();
    float c[4];
    for (float& v : c)
      v = b.I16() / 32767.0f;
    // Rounding each part to 16 bits leaves the length slightly off 1, so it is brought back to a
    // unit quaternion.
    p.rotation = Quaternion(c[0], c[1], c[2], c[3]).normalized();
    ride.poses.push_back(p);
  }
  // Bytes left over are refused too, which catches counts that are too small for the body.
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
  // Binary, because text mode on some platforms changes newline bytes, and the magic and the
  // checksum need them exact.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto ride = Decode(bytes, error);
  if (!ride) error = path + " is refused: " + error;
  return ride;
}
