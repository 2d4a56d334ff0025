#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvel::test {

// Expected file bytes built by hand, independently of the archive: little-endian numbers,
// raw bytes and the records of classes.
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteBuilder& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    ByteBuilder& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    ByteBuilder& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    ByteBuilder& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    ByteBuilder& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
    }
    ByteBuilder& Raw(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A string shorter than 255 bytes: one length byte and the text.
    ByteBuilder& ShortString(std::string_view s) {
        return U8(static_cast<std::uint8_t>(s.size())).Raw(s);
    }
    // The record of the first use of a class.
    ByteBuilder& NewClass(std::uint16_t schema, std::string_view name) {
        return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Raw(name);
    }
    // A later use of the class with map index i.
    ByteBuilder& ClassRef(std::uint16_t index) { return U16(0x8000 | index); }

    std::vector<std::uint8_t> bytes;
};

} // namespace korvel::test
