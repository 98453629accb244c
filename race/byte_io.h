#pragma once
// Little-endian bytes for the race's own file formats (ghost laps, runs):
// a writer, and a reader that never reads past the end (a read there gives
// 0 and marks the reader failed).
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter {
public:
  void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void F32(float f) {
    uint32_t v = 0;
    std::memcpy(&v, &f, sizeof v);
    U32(v);
  }
  void F64(double d) {
    uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    U64(v);
  }
  // A LEB128 count: seven bits a byte, low first.
  void Count(uint32_t v) {
    for (; v >= 0x80; v >>= 7) U8((v & 0x7F) | 0x80);
    U8(v);
  }
  void Bytes(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  std::vector<uint8_t>& Out() { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
};

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint32_t U8() { return Need(1) ? bytes_[at_++] : 0; }
  uint32_t U16() {
    const uint32_t lo = U8();
    return lo | (U8() << 8);
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  uint64_t U64() {
    const uint64_t lo = U32();
    return lo | (static_cast<uint64_t>(U32()) << 32);
  }
  float F32() {
    const uint32_t v = U32();
    float f = 0;
    std::memcpy(&f, &v, sizeof f);
    return f;
  }
  double F64() {
    const uint64_t v = U64();
    double d = 0;
    std::memcpy(&d, &v, sizeof d);
    return d;
  }
  // A LEB128 count of at most 32 bits; one longer marks the reader failed.
  uint32_t Count() {
    uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint32_t b = U8();
      value |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0 && value <= UINT32_MAX) return static_cast<uint32_t>(value);
      if ((b & 0x80) == 0) break;
    }
    failed_ = true;
    return 0;
  }
  std::string Text(size_t n) {
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }
  size_t At() const { return at_; }
  size_t Left() const { return bytes_.size() - at_; }
  bool Failed() const { return failed_; }

private:
  bool Need(size_t n) {
    if (failed_ || bytes_.size() - at_ < n) {
      failed_ = true;
      return false;
    }
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};
