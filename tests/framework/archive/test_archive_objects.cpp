/*
 * Checks how CArchive stores and restores object graphs, by setting its output against byte
 * streams built by hand. ThreeItems and ThreeItemsBytes give one document as objects and as bytes,
 * and the writing, reading and truncation tests share that pair. Classes and objects draw numbers
 * from one map as they are met, so the reader has to meet tags in the order the writer gave them
 * out. The table of damaged streams builds on DocHead and FirstBox, whose fixed lengths let it
 * state the byte where reading must fail. The last tests use the registry and class records
 * directly, without an archive.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "TestClasses.h"
#include "framework/archive/CArchive.h"

namespace korvel {
namespace {

using test::ByteBuilder;
using test::CTestBox;
using test::CTestChain;
using test::CTestDisc;
using test::CTestDoc;
using test::CTestDot;
using test::CTestItem;
using test::CTestLeaf;
using Bytes = std::vector<std::uint8_t>;

// T must derive from CTestItem, since the finished object is handed to the caller as an owning
// pointer to that base. The dot flag decides whether the stream later shows a child byte of 1 or
// 0.
template <class T>
std::unique_ptr<CTestItem> Item(std::int32_t value, std::string name, double weight, bool dot) {
    auto item = std::make_unique<T>();
    item->value = value;
    item->name = std::move(name);
    item->weight = weight;
    if (dot) {
        auto child = std::make_unique<CTestDot>();
        child->level = 3;
        child->size = 2.0f;
        item->child = std::move(child);
    }
    return item;
}

// A box with a dot, a second box with a dot, then a disc without.
CTestDoc ThreeItems() {
    CTestDoc doc;
    doc.scale = 0.25;
    doc.items.push_back(Item<CTestBox>(-1, "", 1.5, true));
    doc.items.push_back(Item<CTestBox>(42, "second", 2.0, true));
    doc.items.push_back(Item<CTestDisc>(7, "d", -1.0, false));
    return doc;
}

// The fields of an item after its base tag.
ByteBuilder& ItemFields(ByteBuilder& b, std::int32_t value, const char* name, double weight) {
    return b.I32(value).ShortString(name).F64(weight);
}

// The bytes of ThreeItems, by hand. Map indices: 1 CTestDoc; 2 CTestBox, 3 the first box,
// 4 CTestItem, 5 CTestDot, 6 the first dot, 7 CTestLeaf; 8 the second box, 9 its dot;
// 10 CTestDisc, 11 the disc.
Bytes ThreeItemsBytes() {
    ByteBuilder b;
    // The class record takes 14 bytes (three 16-bit words and 8 letters), the scale 8 and the
    // count 4, so the first item starts at byte 26.
    b.NewClass(5, "CTestDoc").F64(0.25).I32(3);
    b.NewClass(1, "CTestBox").NewClass(3, "CTestItem");
    ItemFields(b, -1, "", 1.5).U8(1);
    b.NewClass(1, "CTestDot").NewClass(1, "CTestLeaf").U8(3).F32(2.0f);
    // The known classes now shrink to two bytes each. Index 3 between them belongs to the first
    // box, as objects and classes share one numbering.
    b.ClassRef(2).ClassRef(4);
    ItemFields(b, 42, "second", 2.0).U8(1);
    b.ClassRef(5).ClassRef(7).U8(3).F32(2.0f);
    b.NewClass(2, "CTestDisc").ClassRef(4);
    ItemFields(b, 7, "d", -1.0).U8(0);
    return b.bytes;
}

class ArchiveObjects : public ::testing::Test {
protected:
    CClassRegistry registry = test::MakeTestRegistry();
};

// ---------------------------------------------------------------- exact bytes

TEST_F(ArchiveObjects, ClassRecordsBackReferencesAndTheSharedMapIndex) {
    CTestDoc doc = ThreeItems();
    CArchive ar;
    doc.Serialize(ar);
    ASSERT_TRUE(ar.IsOk());
    EXPECT_EQ(ar.GetData(), ThreeItemsBytes());
    // Six classes and five objects make 11. The document is serialized directly and not through
    // WriteObject, so its class takes an index but the document itself takes none.
    EXPECT_EQ(ar.GetMapCount(), 11u);
}

TEST_F(ArchiveObjects, FirstTagOfAClassGivesTheFullRecord) {
    CArchive ar;
    EXPECT_EQ(ar.SerializeClass(CTestDoc::Class()), 5);
    EXPECT_EQ(ar.SerializeClass(CTestDoc::Class()), 5);
    // The marker 0xFFFF, schema 5 and name length 8 come first as little-endian 16-bit words, then
    // the name without a terminator. The second call adds just 0x8001: the class bit 0x8000 with
    // map index 1.
    const Bytes expected = {0xFF, 0xFF, 0x05, 0x00, 0x08, 0x00, 'C',  'T',
                            'e',  's',  't',  'D',  'o',  'c',  0x01, 0x80};
    EXPECT_EQ(ar.GetData(), expected);
    EXPECT_EQ(ar.GetMapCount(), 1u) << "a class tag alone takes no object index";
}

// ---------------------------------------------------------------- reading

TEST_F(ArchiveObjects, RoundTripGivesEqualObjectsAndEqualBytes) {
    Status status;
    auto doc = test::ReadDoc(ThreeItemsBytes(), registry, &status);
    ASSERT_NE(doc, nullptr) << status.GetText();
    EXPECT_EQ(status.GetSeverity(), Severity::Ok);
    EXPECT_EQ(doc->scale, 0.25);
    EXPECT_EQ(doc->schema, 5);
    ASSERT_EQ(doc->items.size(), 3u);

    const CTestItem& second = *doc->items[1];
    EXPECT_EQ(&second.GetRuntimeClass(), &CTestBox::Class());
    EXPECT_EQ(second.value, 42);
    EXPECT_EQ(second.name, "second");
    EXPECT_EQ(second.weight, 2.0);
    const auto* dot = dynamic_cast<const CTestDot*>(second.child.get());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->level, 3);
    EXPECT_EQ(dot->size, 2.0f);

    const CTestItem& disc = *doc->items[2];
    EXPECT_EQ(&disc.GetRuntimeClass(), &CTestDisc::Class());
    EXPECT_EQ(disc.child, nullptr);

    EXPECT_EQ(test::WriteDoc(*doc), ThreeItemsBytes());
}

TEST_F(ArchiveObjects, SchemasComeFromTheClassTagsAsStored) {
    auto doc = test::ReadDoc(ThreeItemsBytes(), registry);
    ASSERT_NE(doc, nullptr);
    // The object's own class (1 for a box, 2 for a disc) on entry, then its base's tag,
    // first read and back-referenced alike.
    EXPECT_EQ(doc->items[0]->ownSchema, 1);
    EXPECT_EQ(doc->items[0]->baseSchema, 3);
    // The second box's tags are bare references to indices 2 and 4 and carry no schema, so 1 and 3
    // have to come from what the map kept when the classes were introduced.
    EXPECT_EQ(doc->items[1]->ownSchema, 1);
    EXPECT_EQ(doc->items[1]->baseSchema, 3);
    EXPECT_EQ(doc->items[2]->ownSchema, 2);
    EXPECT_EQ(doc->items[2]->baseSchema, 3);
}

TEST_F(ArchiveObjects, OlderSchemasReadTheirFieldsAndKeepDefaultsForTheRest) {
    // CTestItem stored with schema 1 (value and name only) and the document with schema 2.
    ByteBuilder old;
    old.NewClass(2, "CTestDoc").F64(3.0).I32(2);
    // No weight and no child byte follow the names: with schema 1 the reader must stop after the
    // name, or it would take the next item's tags for a weight.
    old.NewClass(1, "CTestBox").NewClass(1, "CTestItem").I32(5).ShortString("old");
    old.ClassRef(2).ClassRef(4).I32(6).ShortString("older");

    bool newer = true;
    auto doc = test::ReadDoc(old.bytes, registry, nullptr, &newer);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(newer);
    EXPECT_EQ(doc->schema, 2);
    ASSERT_EQ(doc->items.size(), 2u);
    EXPECT_EQ(doc->items[0]->baseSchema, 1);
    EXPECT_EQ(doc->items[1]->baseSchema, 1);
    EXPECT_EQ(doc->items[1]->value, 6);
    EXPECT_EQ(doc->items[1]->name, "older");
    EXPECT_EQ(doc->items[1]->weight, 1.5);
}

TEST_F(ArchiveObjects, NewerSchemasAreReportedAndReadAsOurOwn) {
    ByteBuilder b;
    b.NewClass(5, "CTestDoc").F64(1.0).I32(1);
    b.NewClass(1, "CTestBox").NewClass(9, "CTestItem");
    ItemFields(b, 1, "n", 4.0).U8(0);
    bool newer = false;
    auto doc = test::ReadDoc(b.bytes, registry, nullptr, &newer);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(newer);
    EXPECT_EQ(doc->items[0]->baseSchema, 9);
    EXPECT_EQ(doc->items[0]->weight, 4.0);
}

// ---------------------------------------------------------------- hostile input

TEST_F(ArchiveObjects, EveryTruncationFailsCleanly) {
    const Bytes full = ThreeItemsBytes();
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        Status status;
        const auto doc = test::ReadDoc(Bytes(full.begin(), full.begin() + static_cast<long>(n)),
                                       registry, &status);
        EXPECT_EQ(doc, nullptr);
        ASSERT_TRUE(status.IsError());
        ASSERT_TRUE(status.GetError()->offset.has_value());
        // A failure is reported where the unreadable field starts. That is n itself when the cut
        // falls between two fields, and less when it falls inside one or when the item count no
        // longer fits.
        EXPECT_LE(*status.GetError()->offset, n);
        EXPECT_FALSE(status.GetError()->message.empty());
    }
}

struct HostileCase {
    const char* name;
    Bytes bytes;
    const char* message;
    std::uint64_t offset;
};

// The head of a document of count items, ending at byte 26 where the first item's tag starts;
// and the head with a first box, ending at byte 69.
ByteBuilder DocHead(std::int32_t count) {
    // The chained calls end in a reference to the temporary builder; moving from it puts the bytes
    // into the result before the temporary is destroyed at the end of the statement.
    return std::move(ByteBuilder().NewClass(5, "CTestDoc").F64(1.0).I32(count));
}
ByteBuilder FirstBox(std::int32_t count) {
    ByteBuilder b = DocHead(count);
    // The box tag fills bytes 26 to 39, the base tag 40 to 54, the fields and child byte 55 to 68.
    // Indices 1 to 4 now belong to CTestDoc, CTestBox, the box and CTestItem, so 5 is the first
    // free one.
    b.NewClass(1, "CTestBox").NewClass(3, "CTestItem");
    ItemFields(b, 1, "", 1.0).U8(0);
    return b;
}

TEST_F(ArchiveObjects, HostileTagsAndCountsAreRefusedWithWhatAndWhere) {
    ASSERT_EQ(DocHead(1).bytes.size(), 26u);
    ASSERT_EQ(FirstBox(2).bytes.size(), 69u);
    // A tag is a 16-bit word: 0 is null, 0xFFFF starts a class record, the bit 0x8000 marks a
    // class reference, 0x7FFF announces a 32-bit tag and other values are object references. The
    // zeros appended after short tags leave enough bytes for the item count to pass, so the error
    // falls on the tag at 26 and not on the count at 22. In the base-tag cases the box's own tag
    // is accepted first, which moves the error to 40 (26 + 14) or 71 (69 + 2).
    const HostileCase cases[] = {
        {"null tag in object position", DocHead(1).U16(0).Raw(std::string(8, '\0')).bytes,
         "null tag where an object", 26},
        {"reference to an earlier object in object position",
         FirstBox(2).U16(3).Raw(std::string(20, '\0')).bytes, "reference to object #3", 69},
        {"big reference to an earlier object", FirstBox(2).U16(0x7FFF).U32(3).bytes,
         "reference to object #3", 69},
        {"class tag naming an object", FirstBox(2).ClassRef(3).bytes, "is an object", 69},
        {"class tag naming an index not yet taken", FirstBox(2).ClassRef(5).bytes, "does not exist",
         69},
        {"class tag of index 0", DocHead(1).ClassRef(0).Raw(std::string(8, '\0')).bytes,
         "does not exist", 26},
        {"object reference naming a class", DocHead(1).U16(1).Raw(std::string(8, '\0')).bytes,
         "map index 1, which is a class", 26},
        {"unknown class", DocHead(1).NewClass(1, "CTestBux").bytes, "unknown class 'CTestBux'", 26},
        {"unprintable class name", DocHead(1).NewClass(1, std::string("\x01\xFF", 2)).bytes,
         "unknown class '\\x01\\xFF'", 26},
        {"class name longer than the data", DocHead(1).U16(0xFFFF).U16(1).U16(500).Raw("CT").bytes,
         "unexpected end of data", 32},
        {"class not derived from the expected base", DocHead(1).NewClass(1, "CTestDot").bytes,
         "class 'CTestDot' where an object of class 'CTestItem'", 26},
        {"abstract class in object position", DocHead(1).NewClass(3, "CTestItem").bytes,
         "abstract class 'CTestItem'", 26},
        {"creator that makes another class", DocHead(1).NewClass(1, "CTestLiar").bytes,
         "creator of class 'CTestLiar'", 26},
        {"wrong class where a base tag must stand",
         DocHead(1).NewClass(1, "CTestBox").NewClass(1, "CTestLeaf").bytes,
         "class 'CTestLeaf' where class 'CTestItem' must stand", 40},
        {"object tag where a base tag must stand", FirstBox(2).ClassRef(2).U16(3).bytes,
         "where the tag of class 'CTestItem' must stand", 71},
        {"class introduced twice", FirstBox(2).NewClass(1, "CTestBox").bytes,
         "introduced a second time", 69},
        {"schema 0", DocHead(1).NewClass(0, "CTestBox").bytes, "invalid schema 0", 26},
        {"document tag a back-reference", ByteBuilder().ClassRef(1).bytes, "does not exist", 0},
        {"negative item count", DocHead(-1).bytes, "negative count -1", 22},
        {"item count beyond the data", DocHead(100).Raw(std::string(100, '\0')).bytes,
         "does not fit", 22},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Status status;
        EXPECT_EQ(test::ReadDoc(c.bytes, registry, &status), nullptr);
        ASSERT_TRUE(status.IsError());
        const Diagnostic& error = *status.GetError();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        // The offset is optional, and an empty one compares unequal to a number, so an error
        // without a position fails here too.
        EXPECT_EQ(error.offset, c.offset) << error.message;
    }
}

TEST_F(ArchiveObjects, AnErrorInsideAnObjectLeavesNoObjectBehind) {
    // The dot of the second box is cut off in its base tag: the reader gets neither.
    const Bytes full = ThreeItemsBytes();
    // The dot's class tag fills bytes 127 and 128 and its base tag 129 and 130, so 130 bytes end
    // with half of the base tag.
    CArchive in(Bytes(full.begin(), full.begin() + 130), registry);
    in.SerializeClass(CTestDoc::Class());
    in.ReadF64();
    in.ReadCount(6);
    auto first = in.ReadObject<CTestItem>();
    ASSERT_NE(first, nullptr);
    // The box's own fields are intact, yet the failure in its child makes the whole read return
    // null instead of a box without its dot.
    EXPECT_EQ(in.ReadObject<CTestItem>(), nullptr);
    EXPECT_FALSE(in.IsOk());
}

TEST_F(ArchiveObjects, ReaderMayRefuseAValueWithItsOwnMessage) {
    CArchive in(ThreeItemsBytes(), registry);
    in.SerializeClass(CTestDoc::Class());
    // This is 14, just behind the class record. It is kept because ReadF64 moves on to 22, while
    // the error has to point at the start of the refused value.
    const std::size_t at = in.GetOffset();
    in.ReadF64();
    in.FailAt("scale out of range", at);
    in.Fail("second message is dropped");
    EXPECT_EQ(in.GetStatus().GetText(), "error at byte 14: scale out of range");
}

// ---------------------------------------------------------------- writing faults

TEST_F(ArchiveObjects, AbstractObjectsAreNotWritten) {
    struct CAbstractOnly : CTestItem {};
    CAbstractOnly ob; // its run-time class is CTestItem, which has no creator
    CArchive ar;
    // The refusal has to come before the class tag goes out, because the data must still be empty
    // afterwards.
    ar.WriteObject(ob);
    EXPECT_FALSE(ar.IsOk());
    EXPECT_TRUE(ar.GetData().empty());
}

TEST_F(ArchiveObjects, NestingIsBoundedBothWays) {
    // The deepest chain that may be written, and one more.
    for (const int length : {CArchive::kMaxObjectDepth, CArchive::kMaxObjectDepth + 1}) {
        SCOPED_TRACE(length);
        CTestChain head;
        CTestChain* last = &head;
        for (int i = 1; i < length; ++i) {
            last->next = std::make_unique<CTestChain>();
            last = last->next.get();
        }
        CArchive out;
        out.WriteObject(head);
        EXPECT_EQ(out.IsOk(), length <= CArchive::kMaxObjectDepth);
    }
    // A hand-made file that nests one more than is allowed.
    ByteBuilder b;
    b.NewClass(1, "CTestChain");
    // A link is its class tag and a byte telling whether another follows. One full record and
    // kMaxObjectDepth references make kMaxObjectDepth + 1 links; the references use index 1
    // because the class comes first in the stream.
    for (int i = 1; i <= CArchive::kMaxObjectDepth; ++i) {
        b.U8(1).ClassRef(1);
    }
    b.U8(0);
    CArchive in(b.bytes, registry);
    EXPECT_EQ(in.ReadObject<CTestChain>(), nullptr);
    ASSERT_FALSE(in.IsOk());
    EXPECT_NE(in.GetStatus().GetError()->message.find("nested"), std::string::npos);
}

// ---------------------------------------------------------------- large map indices

TEST_F(ArchiveObjects, IndicesFrom0x7FFFOnUseTheBigTag) {
    // A short class reference is 0x8000 plus the index, so index 0x7FFF would come out as 0xFFFF,
    // the mark of a new class. From there on the tag is 0x7FFF and a 32-bit word with the top bit
    // set for a class. With 0x7FFD indices taken, the box class gets 0x7FFE, still short as
    // 0xFFFE, but CTestItem gets 0x8000 and needs the long form; with one more taken, both need
    // it.
    struct Case {
        std::uint32_t before; // map indices taken before the first box
        Bytes secondBoxTags;  // its class tag, then the tag of CTestItem
    };
    // Then the box class takes before + 1, the box before + 2, CTestItem before + 3.
    const Case cases[] = {
        {0x7FFD, ByteBuilder().U16(0xFFFE).U16(0x7FFF).U32(0x80008000u).bytes},
        {0x7FFE, ByteBuilder().U16(0x7FFF).U32(0x80007FFFu).U16(0x7FFF).U32(0x80008001u).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // CTestDot, the first dot and CTestLeaf take three indices, every further dot one.
        std::vector<CTestDot> dots(c.before - 2);
        CTestBox box1, box2;
        CArchive out;
        for (CTestDot& dot : dots) {
            out.WriteObject(dot);
        }
        // For 0x7FFD there are 0x7FFB dots, which take 3 + 0x7FFA indices. The expected tags hold
        // for exactly this start.
        ASSERT_EQ(out.GetMapCount(), c.before);
        out.WriteObject(box1);
        const std::size_t secondBox = out.GetOffset();
        out.WriteObject(box2);
        ASSERT_TRUE(out.IsOk());
        // The four are the box class, the first box, CTestItem and the second box, which reuses
        // both class entries.
        EXPECT_EQ(out.GetMapCount(), c.before + 4);
        const Bytes& data = out.GetData();
        EXPECT_EQ(Bytes(data.begin() + static_cast<long>(secondBox),
                        data.begin() + static_cast<long>(secondBox + c.secondBoxTags.size())),
                  c.secondBoxTags);

        CArchive in(data, registry);
        for (std::size_t i = 0; i < dots.size(); ++i) {
            ASSERT_NE(in.ReadObject<CTestLeaf>(), nullptr) << i;
        }
        EXPECT_NE(in.ReadObject<CTestItem>(), nullptr);
        EXPECT_NE(in.ReadObject<CTestItem>(), nullptr);
        EXPECT_TRUE(in.IsOk()) << in.GetStatus().GetText();
        EXPECT_EQ(in.GetRemaining(), 0u);
        EXPECT_EQ(in.GetMapCount(), c.before + 4);
    }
}

// ---------------------------------------------------------------- registry

TEST(ClassRegistry, NamesMapToTheirRecords) {
    CClassRegistry registry;
    EXPECT_TRUE(registry.Register(CTestBox::Class()));
    EXPECT_TRUE(registry.Register(CTestBox::Class())) << "again is harmless";
    EXPECT_EQ(registry.GetCount(), 1u);
    EXPECT_EQ(registry.Find("CTestBox"), &CTestBox::Class());
    EXPECT_EQ(registry.Find("CTestbox"), nullptr);
    EXPECT_EQ(registry.Find(""), nullptr);

    // Has the name of a registered class but is another record. Lookup goes by name, so just one
    // of them can be found, and the earlier one stays.
    const CRuntimeClass impostor("CTestBox", 1, &CObject::Class());
    EXPECT_FALSE(registry.Register(impostor));
    EXPECT_EQ(registry.Find("CTestBox"), &CTestBox::Class());
    const CRuntimeClass unnamed("", 1, nullptr);
    EXPECT_FALSE(registry.Register(unnamed));
    // 65536 letters are one more than the 16-bit name length in a class record can state.
    const CRuntimeClass tooLong(std::string(0x10000, 'C'), 1, nullptr);
    EXPECT_FALSE(registry.Register(tooLong));
}

TEST(ClassRegistry, RecordsKnowTheirBasesAndCreators) {
    EXPECT_TRUE(CTestDisc::Class().IsDerivedFrom(CTestItem::Class()));
    EXPECT_TRUE(CTestDisc::Class().IsDerivedFrom(CObject::Class()));
    EXPECT_TRUE(CTestDisc::Class().IsDerivedFrom(CTestDisc::Class()));
    EXPECT_FALSE(CTestItem::Class().IsDerivedFrom(CTestDisc::Class()));
    EXPECT_FALSE(CTestDot::Class().IsDerivedFrom(CTestItem::Class()));
    EXPECT_EQ(CTestItem::Class().CreateObject(), nullptr);
    const auto disc = CTestDisc::Class().CreateObject();
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->IsKindOf(CTestItem::Class()));
    EXPECT_EQ(&disc->GetRuntimeClass(), &CTestDisc::Class());
}

} // namespace
} // namespace korvel
