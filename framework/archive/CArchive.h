#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive/CClassRegistry.h"
#include "framework/archive/CObject.h"
#include "framework/archive/CRuntimeClass.h"
#include "framework/archive/Status.h"

namespace korvel {

// The object archive of our files: a byte buffer in memory that is either written (storing) or
// read (loading), with the conventions of our scene files.
//
// Primitives are little-endian: u8, u16, i32, u32, f32 and f64 (IEEE 754). A string is its length
// L and then L bytes, no terminator: L < 255 as one byte; 255 <= L < 65534 as the byte 0xFF and a
// u16; longer as 0xFF, the u16 0xFFFF and a u32.
//
// Classes and objects share one map index that starts at 1 and counts in order of first
// appearance. The first tag of a class is a new-class record (u16 0xFFFF, u16 schema, u16 name
// length, the name) and takes the next index; a later tag of it is the u16 0x8000 + its index
// (for indices from 0x7FFF on: the u16 0x7FFF and the u32 0x80000000 + index). An object written
// with WriteObject is its class tag followed by its fields, and takes the next index right after
// its class tag. Every object is written in full; a reader refuses a null tag (u16 0) or a
// reference to an earlier object where an object must stand.
//
// Errors are sticky: the first one is kept with its message and byte offset, and every later
// operation does nothing (reads answer 0 or an empty value), so a reader may check IsOk() only
// where it matters: before it builds on a value, and at the end. Nothing throws.
class CArchive {
public:
    // Tags of the class and object records.
    static constexpr std::uint16_t kNullTag = 0x0000;
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint16_t kClassTagFlag = 0x8000;
    static constexpr std::uint16_t kBigTag = 0x7FFF;
    static constexpr std::uint32_t kBigClassFlag = 0x80000000u;
    static constexpr std::uint32_t kMaxMapIndex = 0x7FFFFFFFu;
    // How deep objects may nest inside the fields of other objects.
    static constexpr int kMaxObjectDepth = 16;

    // A storing archive with an empty buffer.
    CArchive();
    // A loading archive over data; the classes it may meet come from registry, which must
    // outlive the archive.
    CArchive(std::vector<std::uint8_t> data, const CClassRegistry& registry);
    CArchive(std::vector<std::uint8_t> data, const CClassRegistry&& registry) = delete;

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    CArchive(CArchive&&) = default;
    CArchive& operator=(CArchive&&) = default;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // ---- state

    bool IsOk() const { return !m_status.IsError(); }
    const Status& GetStatus() const { return m_status; }

    // Records an error (kept only when it is the first) or a warning at the current offset or at
    // the given one. For readers that find a value they cannot accept.
    void Fail(std::string message);
    void FailAt(std::string message, std::size_t offset);
    void Warn(std::string message);
    void WarnAt(std::string message, std::size_t offset);

    // Storing: bytes written so far. Loading: the read position.
    std::size_t GetOffset() const { return m_storing ? m_data.size() : m_pos; }
    // Loading: bytes not yet read (0 when storing).
    std::size_t GetRemaining() const { return m_storing ? 0 : m_data.size() - m_pos; }

    // The buffer: what was written, or the data being read. After a failed write it holds a
    // partial record: check IsOk() before saving it.
    const std::vector<std::uint8_t>& GetData() const { return m_data; }
    std::vector<std::uint8_t> TakeData() { return std::move(m_data); }

    // ---- primitives, storing

    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v);
    void WriteF32(float v);
    void WriteF64(double v);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // The bytes of s as they are, after their length.
    void WriteString(std::string_view s);
    // A count or size as i32; an error when it does not fit.
    void WriteCount(std::size_t n);

    // ---- primitives, loading

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32();
    float ReadF32();
    double ReadF64();
    // Fills out completely, or fails and leaves it as it was.
    bool ReadBytes(std::span<std::uint8_t> out);
    // The raw 8-bit bytes of a string. A length that does not fit in the remaining bytes is an
    // error, found before anything is allocated; so is the wide-character marker 0xFF 0xFFFE.
    std::string ReadString();
    // An i32 count of items that take at least minBytesEach bytes each (taken as 1 when 0): an
    // error when it is negative or when that many items cannot fit in the remaining bytes, so
    // that the count may be used for an allocation or a loop. 0 after an error.
    std::int32_t ReadCount(std::size_t minBytesEach);
    // Steps over n bytes.
    bool Skip(std::size_t n);

    // ---- insertion and extraction: exactly the types of the file, nothing converted

    CArchive& operator<<(std::uint8_t v) { return WriteU8(v), *this; }
    CArchive& operator<<(std::uint16_t v) { return WriteU16(v), *this; }
    CArchive& operator<<(std::uint32_t v) { return WriteU32(v), *this; }
    CArchive& operator<<(std::int32_t v) { return WriteI32(v), *this; }
    CArchive& operator<<(float v) { return WriteF32(v), *this; }
    CArchive& operator<<(double v) { return WriteF64(v), *this; }
    CArchive& operator<<(const std::string& s) { return WriteString(s), *this; }
    CArchive& operator<<(std::string_view s) { return WriteString(s), *this; }
    // bool, char, long, size_t, enums, string literals...: write the file's type explicitly.
    template <class T> CArchive& operator<<(T) = delete;

    CArchive& operator>>(std::uint8_t& v) { return v = ReadU8(), *this; }
    CArchive& operator>>(std::uint16_t& v) { return v = ReadU16(), *this; }
    CArchive& operator>>(std::uint32_t& v) { return v = ReadU32(), *this; }
    CArchive& operator>>(std::int32_t& v) { return v = ReadI32(), *this; }
    CArchive& operator>>(float& v) { return v = ReadF32(), *this; }
    CArchive& operator>>(double& v) { return v = ReadF64(), *this; }
    CArchive& operator>>(std::string& s) { return s = ReadString(), *this; }

    // ---- classes and objects

    // Storing: writes the class tag of cls. Loading: reads a class tag, which must name exactly
    // cls. Either way the class's schema (the own one when storing, the stored one when
    // loading) becomes the object schema and is returned; -1 after an error.
    int SerializeClass(const CRuntimeClass& cls);

    // Writes ob in full: the class tag of its class, then its fields through ob.Serialize. The
    // class must be creatable, so that the object can be read back.
    void WriteObject(CObject& ob);

    // Reads an object written by WriteObject: its class tag, which must name a creatable class
    // derived from required; a new object of that class, its fields through its Serialize. Null
    // after an error, and then no half-read object is left behind.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass& required);

    // ReadObject for a class T with a static Class().
    template <class T> std::unique_ptr<T> ReadObject() {
        const std::size_t start = GetOffset();
        std::unique_ptr<CObject> ob = ReadObject(T::Class());
        T* typed = dynamic_cast<T*>(ob.get());
        if (typed == nullptr) {
            if (ob != nullptr) {
                FailAt("object of class '" + ob->GetRuntimeClass().GetName() + "' is not a '" +
                           T::Class().GetName() + "'",
                       start);
            }
            return nullptr;
        }
        ob.release();
        return std::unique_ptr<T>(typed);
    }

    // The schema of the class of the latest class tag written or read (by SerializeClass,
    // WriteObject or ReadObject); -1 before the first one. Inside an object's Serialize called by
    // ReadObject it is the schema of the object's class until the object reads a tag itself.
    int GetObjectSchema() const { return m_objectSchema; }

    // Loading: whether a class was stored with a schema above the one the program knows.
    bool HasNewerSchema() const { return m_newerSchema; }

    // The number of map indices taken so far by classes and objects.
    std::uint32_t GetMapCount() const { return m_mapCount; }

private:
    // An entry of the loading map: a class with the schema it was stored with, or an object
    // (cls null).
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        std::uint16_t schema = 0;
    };

    bool CheckStoring(const char* what);
    bool CheckLoading(const char* what);
    void Put(const std::uint8_t* bytes, std::size_t n);
    const std::uint8_t* Take(std::size_t n, const char* what);
    bool TakeMapIndex(std::size_t offset);
    void WriteClassTag(const CRuntimeClass& cls);
    // Reads a class tag (new or later use); null after an error. expected and objectPosition
    // name the place for the messages.
    const LoadEntry* ReadClassTag(const CRuntimeClass& expected, bool objectPosition);

    bool m_storing = true;
    std::vector<std::uint8_t> m_data;
    std::size_t m_pos = 0;
    const CClassRegistry* m_registry = nullptr;
    Status m_status;

    std::uint32_t m_mapCount = 0;
    // The map index of every class written or read so far.
    std::map<const CRuntimeClass*, std::uint32_t> m_classIndex;
    // Index 0 is the null tag; entry i is map index i.
    std::vector<LoadEntry> m_loadMap;

    int m_objectSchema = -1;
    bool m_newerSchema = false;
    int m_depth = 0;
};

} // namespace korvel
