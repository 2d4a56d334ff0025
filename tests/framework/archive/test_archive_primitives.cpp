/*
 * Checks the layer of CArchive below objects: numbers, strings, counts and the error state they
 * share. A default-built archive writes, while Loading gives one that reads, and many tests pass
 * bytes from the first to the second or feed it bytes made by hand. The first error is kept with
 * its byte offset and turns later reads into zeros or empty strings, so a caller may read several
 * values and ask IsOk once at the end. Lengths and counts are held against the bytes that remain
 * before memory is reserved for them.
 */
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "framework/archive/CArchive.h"
#include "framework/archive/CClassRegistry.h"
#include "tests/support/AllocationCounter.h"

namespace korvel {
namespace {

using test::ByteBuilder;
using Bytes = std::vector<std::uint8_t>;

CArchive Loading(const Bytes& bytes) {
    // An empty registry is enough, as no objects are read here. Being static, it lives longer than
    // the archives that are returned.
    static const CClassRegistry registry;
    return CArchive(bytes, registry);
}

// ---------------------------------------------------------------- numbers

TEST(ArchivePrimitives, NumbersAreLittleEndian) {
    CArchive ar;
    ar << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::uint32_t{0xDEADBEEF}
       << std::int32_t{-2} << 1.0f << -2.5;
    // The 23 bytes are 1 + 2 + 4 + 4 + 4 + 8. For example, 1.0f has the bits 0x3F800000 and is
    // stored as 00 00 80 3F; -2.5 ends in 04 C0, its sign and exponent bytes.
    const Bytes expected = {0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF, 0x00,
                            0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0};
    EXPECT_EQ(ar.GetData(), expected);
    EXPECT_TRUE(ar.IsOk());

    CArchive in = Loading(expected);
    std::uint8_t a = 0;
    std::uint16_t b = 0;
    std::uint32_t c = 0;
    std::int32_t d = 0;
    float e = 0;
    double f = 0;
    in >> a >> b >> c >> d >> e >> f;
    EXPECT_EQ(a, 0xAB);
    EXPECT_EQ(b, 0x1234);
    EXPECT_EQ(c, 0xDEADBEEFu);
    EXPECT_EQ(d, -2);
    EXPECT_EQ(e, 1.0f);
    EXPECT_EQ(f, -2.5);
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_TRUE(in.IsOk());
}

TEST(ArchivePrimitives, RealsKeepEveryBit) {
    // A quiet NaN with a payload, negative zero, the smallest subnormal and infinity.
    const std::uint64_t nanBits = 0x7FF8000000012345ull;
    double nan;
    std::memcpy(&nan, &nanBits, 8);
    const double values[] = {nan, -0.0, std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::infinity()};
    CArchive ar;
    for (const double v : values) {
        ar << v << static_cast<float>(v);
    }
    CArchive in = Loading(ar.GetData());
    for (const double v : values) {
        const double d = in.ReadF64();
        const float f = in.ReadF32();
        const float fv = static_cast<float>(v);
        // Compares bits, because a NaN is unequal to itself and -0.0 equals 0.0, so an ordinary
        // comparison would fail on the one and miss a lost sign on the other.
        EXPECT_EQ(std::memcmp(&d, &v, 8), 0);
        EXPECT_EQ(std::memcmp(&f, &fv, 4), 0);
    }
    EXPECT_TRUE(in.IsOk());
}

// ---------------------------------------------------------------- strings

struct StringCase {
    // Lengths up to 254 take one byte. From 255 on, 0xFF and a 16-bit length follow, up to 65533,
    // because the 16-bit value 0xFFFE marks wide characters and 0xFFFF announces a 32-bit length.
    // So 65534 already needs the longest form, and 70000, which is 0x11170, ends in 70 11 01 00.
    std::size_t length;
    Bytes prefix;
};

// All three length forms and both sides of each boundary.
const StringCase kStringCases[] = {
    {0, {0x00}},
    {1, {0x01}},
    {254, {0xFE}},
    {255, {0xFF, 0xFF, 0x00}},
    {256, {0xFF, 0x00, 0x01}},
    {65533, {0xFF, 0xFD, 0xFF}},
    {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
};

TEST(ArchiveStrings, LengthFormsAtTheirBoundaries) {
    for (const StringCase& c : kStringCases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        // Every byte value, 0 and 0xFF included, is text: no terminator, no conversion.
        std::string text(c.length, '\0');
        // As 7 and 256 share no factor, 256 successive bytes run through each value once.
        for (std::size_t i = 0; i < c.length; ++i) {
            text[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        }
        CArchive ar;
        // The extra byte shows on reading that the string ended exactly where it should.
        ar << text << std::uint8_t{0x5A};
        const Bytes& data = ar.GetData();
        ASSERT_EQ(data.size(), c.prefix.size() + c.length + 1);
        EXPECT_EQ(Bytes(data.begin(), data.begin() + static_cast<long>(c.prefix.size())), c.prefix);
        EXPECT_EQ(std::memcmp(data.data() + c.prefix.size(), text.data(), c.length), 0);

        CArchive in = Loading(data);
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.ReadU8(), 0x5A);
        EXPECT_TRUE(in.IsOk());
    }
}

TEST(ArchiveStrings, LongerFormsOfShortLengthsAreRead) {
    const Bytes u16Form = ByteBuilder().U8(0xFF).U16(3).Raw("abc").bytes;
    const Bytes u32Form = ByteBuilder().U8(0xFF).U16(0xFFFF).U32(2).Raw("xy").bytes;
    EXPECT_EQ(Loading(u16Form).ReadString(), "abc");
    EXPECT_EQ(Loading(u32Form).ReadString(), "xy");
}

TEST(ArchiveStrings, WideCharacterMarkerIsRefused) {
    CArchive in = Loading(ByteBuilder().U8(1).Raw("a").U8(0xFF).U16(0xFFFE).U8(1).Raw("b").bytes);
    EXPECT_EQ(in.ReadString(), "a");
    EXPECT_EQ(in.ReadString(), "");
    ASSERT_FALSE(in.IsOk());
    // The first string fills bytes 0 and 1. The error names byte 2, where the refused length
    // starts, not the marker word at 3.
    EXPECT_EQ(in.GetStatus().GetError()->offset, 2u);
    EXPECT_NE(in.GetStatus().GetError()->message.find("wide-character"), std::string::npos);
}

// ---------------------------------------------------------------- hostile lengths and counts

struct HostileLength {
    const char* name;
    Bytes bytes;
    bool isCount; // read with ReadCount(8), else with ReadString
    const char* message;
};

TEST(ArchiveHostile, LengthsAndCountsBeyondTheDataAreRefusedWithoutAllocating) {
    // The near misses lack one unit: 300 announced against 299 bytes, 5 against 4, and 3 items of
    // 8 bytes, so 24, against 16. The largest count times 8 no longer fits in 32 bits, so the
    // check must not wrap around.
    const HostileLength cases[] = {
        {"u32 string length near 4 GiB",
         ByteBuilder().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0u).Raw("abc").bytes, false,
         "does not fit"},
        {"u32 string length all ones", ByteBuilder().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFFu).bytes,
         false, "does not fit"},
        {"u16 string length one past the data",
         ByteBuilder().U8(0xFF).U16(300).Raw(std::string(299, 'x')).bytes, false, "does not fit"},
        {"short string one past the data", ByteBuilder().U8(5).Raw("abcd").bytes, false,
         "does not fit"},
        {"largest count", ByteBuilder().I32(0x7FFFFFFF).U32(0).bytes, true, "does not fit"},
        {"count one more than fits", ByteBuilder().I32(3).F64(1).F64(2).bytes, true,
         "does not fit"},
        {"negative count", ByteBuilder().I32(-1).F64(1).bytes, true, "negative count -1"},
        {"most negative count", ByteBuilder().I32(std::numeric_limits<std::int32_t>::min()).bytes,
         true, "negative count"},
    };
    for (const HostileLength& c : cases) {
        SCOPED_TRACE(c.name);
        CArchive in = Loading(c.bytes);
        // Starts after the archive has its data, so that copying the input is not counted. The
        // bound of 4096 below leaves room for the error message but not for a buffer of the
        // announced length.
        test::AllocationCount count;
        if (c.isCount) {
            EXPECT_EQ(in.ReadCount(8), 0);
        } else {
            EXPECT_EQ(in.ReadString(), "");
        }
        EXPECT_LT(count.Largest(), 4096u);
        ASSERT_FALSE(in.IsOk());
        const Diagnostic& error = *in.GetStatus().GetError();
        EXPECT_EQ(error.offset, 0u) << "the error names where the length starts";
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(ArchiveHostile, CountsThatFitExactlyAreAccepted) {
    CArchive in = Loading(ByteBuilder().I32(2).F64(1).F64(2).bytes);
    EXPECT_EQ(in.ReadCount(8), 2);
    EXPECT_TRUE(in.IsOk());
    // A count of items of no size still cannot exceed the bytes that remain.
    CArchive zero = Loading(ByteBuilder().I32(1000).bytes);
    // Zero bytes per item would let 1000 items pass a plain size check with nothing left to read.
    EXPECT_EQ(zero.ReadCount(0), 0);
    EXPECT_FALSE(zero.IsOk());
}

// ---------------------------------------------------------------- truncation and errors

TEST(ArchiveHostile, EveryPrimitiveReportsTruncationWhereItStarts) {
    using Read = void (*)(CArchive&);
    struct Case {
        const char* name;
        std::size_t size;
        Read read;
    };
    const Case cases[] = {
        {"u8", 1, [](CArchive& a) { a.ReadU8(); }},
        {"u16", 2, [](CArchive& a) { a.ReadU16(); }},
        {"u32", 4, [](CArchive& a) { a.ReadU32(); }},
        {"i32", 4, [](CArchive& a) { a.ReadI32(); }},
        {"f32", 4, [](CArchive& a) { a.ReadF32(); }},
        {"f64", 8, [](CArchive& a) { a.ReadF64(); }},
        {"skip", 5, [](CArchive& a) { a.Skip(5); }},
        {"bytes", 3,
         [](CArchive& a) {
             // The nines show that a failed read leaves the buffer alone.
             std::uint8_t b[3] = {9, 9, 9};
             EXPECT_FALSE(a.ReadBytes(b));
             EXPECT_EQ(b[0], 9);
         }},
    };
    for (const Case& c : cases) {
        for (std::size_t have = 0; have < c.size; ++have) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(have) + " bytes");
            // One readable byte goes in front, so the expected offset is 1 and cannot be confused
            // with a default of 0.
            Bytes bytes = {0x11};
            bytes.resize(1 + have, 0x22);
            CArchive in = Loading(bytes);
            in.ReadU8();
            c.read(in);
            ASSERT_FALSE(in.IsOk());
            EXPECT_EQ(in.GetStatus().GetError()->offset, 1u);
            EXPECT_EQ(in.GetOffset(), 1u) << "a failed read takes nothing";
            EXPECT_NE(in.GetStatus().GetError()->message.find("unexpected end of data"),
                      std::string::npos);
        }
    }
}

TEST(ArchiveHostile, TheFirstErrorSticksAndLaterReadsAnswerZero) {
    CArchive in = Loading(ByteBuilder().U16(0x0102).U8(0x03).bytes);
    EXPECT_EQ(in.ReadU16(), 0x0102);
    // Two of three bytes are used, so four cannot be read and the error stands at 2. The one byte
    // left would satisfy the next ReadU8, which must answer 0 all the same.
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_EQ(in.ReadU8(), 0) << "the byte that is there is not read after the error";
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadCount(1), 0);
    ASSERT_EQ(in.GetStatus().GetDiagnostics().size(), 1u);
    EXPECT_EQ(in.GetStatus().GetError()->offset, 2u);
    EXPECT_EQ(in.GetStatus().GetText().rfind("error at byte 2: unexpected end of data", 0), 0u);
}

TEST(ArchiveHostile, ReadingAndWritingInTheWrongDirectionFail) {
    CArchive out;
    out.ReadU8();
    EXPECT_FALSE(out.IsOk());
    CArchive in = Loading({1, 2, 3});
    in.WriteU8(1);
    EXPECT_FALSE(in.IsOk());
    // The refused write must not have touched the data that is being read.
    EXPECT_EQ(in.GetData(), (Bytes{1, 2, 3}));
}

TEST(ArchivePrimitives, CountsTooLargeForTheFileAreNotWritten) {
    CArchive ar;
    ar.WriteCount(0x7FFFFFFF);
    EXPECT_TRUE(ar.IsOk());
    // Counts are stored as signed 32-bit numbers; this one would be read back as negative. The
    // size of 4 below is the first count alone.
    ar.WriteCount(std::size_t{0x80000000u});
    EXPECT_FALSE(ar.IsOk());
    EXPECT_EQ(ar.GetData().size(), 4u);
}

TEST(ArchivePrimitives, WarningsDoNotStopReading) {
    CArchive in = Loading(ByteBuilder().U32(1).U32(2).bytes);
    in.ReadU32();
    // The position is taken at the time of the call: 4, after the first number.
    in.Warn("odd value");
    EXPECT_EQ(in.ReadU32(), 2u);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(in.GetStatus().GetSeverity(), Severity::Warning);
    EXPECT_EQ(in.GetStatus().GetText(), "warning at byte 4: odd value");
}

} // namespace
} // namespace korvel
