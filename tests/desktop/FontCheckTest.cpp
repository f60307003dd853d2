/*
 * Builds small fonts byte by byte, breaks one part at a time, and checks that fontProblem names
 * exactly what is wrong, or gives an empty text for a font that stb_truetype can load. Tables
 * holds a font's tables, font lays them out behind a directory, and collection puts a header in
 * front. Cases change a table before the layout or patch the finished bytes, often through
 * recordOf and write32. The last test cuts the installed system font inside its header, directory
 * and tables.
 */
#include "desktop/FontCheck.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_truetype.h>

namespace nextstop {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Fonts store numbers with the high byte first. Bits above the sixteenth are dropped by the casts.
Bytes be16(uint32_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
Bytes be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
uint32_t read32(const Bytes& b, size_t at) { return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | b[at + 2] << 8 | b[at + 3]; }
// Overwrites four bytes in place, so the file keeps its size and the other offsets stay true. The
// caller makes sure that all four lie within the bytes.
void write32(Bytes& b, size_t at, uint32_t v) {
    const Bytes v4 = be32(v);
    std::copy(v4.begin(), v4.end(), b.begin() + static_cast<long>(at));
}

Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- a tiny font of two glyphs (none and "A"), made part by part so a case can break one ---

struct CmapParts {
    uint32_t platform = 3, encoding = 1, format = 4;
    uint32_t glyphOfA = 1;
    uint32_t searchRange = 4;  // right for two segments
    uint32_t lastEnd = 0xFFFF;
};

Bytes cmap(const CmapParts& p = {}) {
    // A segment adds its delta to the character, modulo 65536, to get the glyph. For A (65) and
    // glyph 1 the delta is 0xFFC0, and 65 + 0xFFC0 = 0x10001, which wraps to 1. In the same way
    // 0xFFFF + 1 wraps to glyph 0, the missing one.
    const uint32_t delta = (p.glyphOfA - 'A') & 0xFFFF, lastDelta = (0x10000 - p.lastEnd) & 0xFFFF;
    // Sixteen numbers of two bytes make the stated length of 32; the 4 is twice the number of
    // segments.
    const Bytes map = cat({be16(p.format), be16(32), be16(0), be16(4), be16(p.searchRange), be16(1), be16(0),
                           be16('A'), be16(p.lastEnd), be16(0), be16('A'), be16(p.lastEnd), be16(delta), be16(lastDelta),
                           be16(0), be16(0)});
    // The table header takes 4 bytes and its single record 8, so the map starts at 12.
    return cat({be16(0), be16(1), be16(p.platform), be16(p.encoding), be32(12), map});
}

struct CffParts {
    uint32_t programs = 2;
    std::optional<uint32_t> programsAt{};  // where the top dictionary says they are
    Bytes topDictMore{};                   // further operators of the top dictionary
    std::optional<uint32_t> dictsCover{};  // a CID font whose font dictionary covers glyphs below this
};

// Writes a CFF index: count, offset size, offsets and then the entries. Offsets start at 1 and
// there is one more than there are entries, so two one-byte entries give 1, 2, 3. They are single
// bytes, which limits the entries to 254 bytes together. An empty index is the count alone.
Bytes index(const std::vector<Bytes>& entries) {
    if (entries.empty()) return be16(0);
    Bytes out = cat({be16(static_cast<uint32_t>(entries.size())), {1}});
    uint8_t offset = 1;
    for (const Bytes& e : entries) out.push_back(offset), offset = static_cast<uint8_t>(offset + e.size());
    out.push_back(offset);
    for (const Bytes& e : entries) out.insert(out.end(), e.begin(), e.end());
    return out;
}

// The value takes four bytes after the marker 29 whatever its size, so changing an offset never
// moves what follows.
Bytes dictInt(uint32_t value, Bytes op) { return cat({{29}, be32(value), op}); }

Bytes cff(const CffParts& p = {}) {
    const Bytes programs = index(std::vector<Bytes>(p.programs, Bytes{14}));  // endchar
    const Bytes fontDicts = index({{}});
    const auto head = [&](uint32_t programsAt, uint32_t dictsAt) {
        Bytes top = cat({dictInt(programsAt, {17}), p.topDictMore});
        if (p.dictsCover)
            top = cat({top, dictInt(dictsAt, {12, 36}), dictInt(dictsAt + static_cast<uint32_t>(fontDicts.size()), {12, 37})});
        return cat({{1, 0, 4, 1}, index({{'A'}}), index({top}), index({}), index({})});
    };
    // By default 4 bytes of header, 6 for the name, 11 for the top dictionary and 2 + 2 for the
    // empty indexes put the programs at 25. A first pass with zeros measures this.
    const auto at = static_cast<uint32_t>(head(0, 0).size());  // the same whatever the offsets
    Bytes out = cat({head(p.programsAt.value_or(at), at + static_cast<uint32_t>(programs.size())), programs});
    // One range gives font dictionary 0 to the glyphs from 0 up to, but not including, dictsCover.
    // With a value of 1, glyph 1 has none.
    if (p.dictsCover) out = cat({out, fontDicts, {3}, be16(1), be16(0), {0}, be16(*p.dictsCover)});
    return out;
}

struct Tables {
    std::map<std::string, Bytes> byTag;
    // The tables agree with each other: two glyphs in maxp, two metrics of 4 bytes in hmtx, and a
    // loca in short form, as head is zero, that stores halved offsets, so its 6 stands for the 12
    // bytes of glyf.
    Tables() {
        Bytes head(54, 0);
        Bytes hhea(36, 0);
        hhea[35] = 2;  // two long metrics
        byTag = {{"cmap", cmap()},
                 {"head", head},
                 {"hhea", hhea},
                 {"hmtx", Bytes(8, 0)},
                 {"maxp", cat({be32(0x5000), be16(2)})},
                 {"loca", cat({be16(0), be16(0), be16(6)})},  // glyph 1: 12 bytes
                 {"glyf", Bytes(12, 0)}};
    }
    Tables& cff(const CffParts& p = {}) {
        byTag.erase("loca");
        byTag.erase("glyf");
        // The qualifier is needed because this member hides the free function of the same name.
        byTag["CFF "] = nextstop::cff(p);
        return *this;
    }
    Tables& set(const std::string& tag, Bytes bytes) {
        byTag[tag] = std::move(bytes);
        return *this;
    }
    Tables& drop(const std::string& tag) {
        byTag.erase(tag);
        return *this;
    }
};

// An sfnt starting `at` bytes into its file (after a collection header).
Bytes font(const Tables& tables, uint32_t at = 0) {
    const bool cff = tables.byTag.contains("CFF ");
    Bytes directory = cat({be32(cff ? 0x4F54544F : 0x00010000), be16(static_cast<uint32_t>(tables.byTag.size())),
                           be16(0), be16(0), be16(0)});
    Bytes body;
    // Directory offsets count from the start of the file, not of the font, hence at. Seven tables
    // give 12 + 16 x 7 = 124 for the first one.
    uint32_t offset = at + 12 + 16 * static_cast<uint32_t>(tables.byTag.size());
    for (const auto& [tag, bytes] : tables.byTag) {
        directory = cat({directory, Bytes(tag.begin(), tag.end()), be32(0), be32(offset + static_cast<uint32_t>(body.size())),
                         be32(static_cast<uint32_t>(bytes.size()))});
        body = cat({body, bytes});
        // Pads to a multiple of four, 54 to 56 for instance; the directory keeps the unpadded
        // length.
        body.resize((body.size() + 3) & ~size_t{3});
    }
    return cat({directory, body});
}

// The header with its one offset is 16 bytes, so the face must be laid out with at = 16. One
// offset is written whatever number of faces is stated.
Bytes collection(const Bytes& face, uint32_t faces = 1) {
    return cat({{'t', 't', 'c', 'f'}, be32(0x00010000), be32(faces), be32(16), face});
}

// The directory record of `tag` in a font at the start of `file`.
size_t recordOf(const Bytes& file, const std::string& tag) {
    // Steps through 16-byte records without reading their count. The result is 0 when the tag is
    // not found, so ask for tables the font has.
    for (size_t r = 12; r + 16 <= file.size(); r += 16)
        if (std::string(file.begin() + static_cast<long>(r), file.begin() + static_cast<long>(r) + 4) == tag) return r;
    return 0;
}

// Supports the cases below: an unbroken font must pass, else a refusal there could come from the
// builder and not from the break.
TEST(FontCheckTest, TheTinyFontsAreFontsTheLibraryLoads) {
    for (const Bytes& data : {font(Tables()), font(Tables().cff()), font(Tables().cff({.dictsCover = 2})),
                              collection(font(Tables(), 16))}) {
        EXPECT_EQ(fontProblem(data, 0), "");
        stbtt_fontinfo info;
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        ASSERT_GE(offset, 0);
        ASSERT_TRUE(stbtt_InitFont(&info, data.data(), offset));
        EXPECT_EQ(stbtt_FindGlyphIndex(&info, 'A'), 1);
    }
}

struct BrokenFont {
    const char* name;
    std::function<Bytes()> make;
    int face;
    std::string why;
};

void PrintTo(const BrokenFont& c, std::ostream* os) { *os << c.name; }

class BrokenFontTest : public ::testing::TestWithParam<BrokenFont> {};

TEST_P(BrokenFontTest, IsRefusedWithTheReason) {
    const Bytes data = GetParam().make();
    EXPECT_EQ(fontProblem(data, GetParam().face), GetParam().why);
}

Bytes withRecord(const std::string& tag, std::function<void(Bytes&, size_t)> change) {
    Bytes data = font(Tables());
    change(data, recordOf(data, tag));
    return data;
}

// In tableLengthWrapsAround cmap starts at 124, and 124 + 0xFFFFFFF0 in 32 bits wraps to 108,
// which would look as if it fitted. In metricsForFewerGlyphs, 9 glyphs with 2 long metrics need 2
// x 4 + 7 x 2 = 22 bytes and hmtx has 8. The face count 0x80000000 is negative as a signed number
// and is reported as 0 faces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFontTest,
    ::testing::Values(
        BrokenFont{"empty", [] { return Bytes(); }, 0, "the file is cut short"},
        BrokenFont{"text", [] { return Bytes(40, 'x'); }, 0, "not a TrueType or OpenType font"},
        BrokenFont{"tableOffsetPastTheEnd",
                   [] { return withRecord("glyf", [](Bytes& d, size_t r) { write32(d, r + 8, static_cast<uint32_t>(d.size()) + 100); }); },
                   0, "table 'glyf' lies past the end of the file"},
        BrokenFont{"tableLengthWrapsAround",
                   [] { return withRecord("cmap", [](Bytes& d, size_t r) { write32(d, r + 12, 0xFFFFFFF0); }); }, 0,
                   "table 'cmap' lies past the end of the file"},
        BrokenFont{"tableAtOffsetZero", [] { return withRecord("hhea", [](Bytes& d, size_t r) { write32(d, r + 8, 0); }); },
                   0, "table 'hhea' has no place in the file"},
        BrokenFont{"directoryPastTheEnd", [] { return withRecord("head", [](Bytes& d, size_t) { d[5] = 200; }); }, 0,
                   "the table directory lies past the end of the file"},
        BrokenFont{"noMetrics", [] { return font(Tables().drop("hmtx")); }, 0, "no 'hmtx' table"},
        BrokenFont{"shortHead", [] { return font(Tables().set("head", Bytes(50, 0))); }, 0, "table 'head' is cut short"},
        BrokenFont{"metricsForFewerGlyphs", [] { return font(Tables().set("maxp", cat({be32(0x5000), be16(9)}))); }, 0,
                   "table 'hmtx' is cut short"},
        BrokenFont{"glyphPastGlyf", [] { return font(Tables().set("loca", cat({be16(0), be16(0), be16(60)}))); }, 0,
                   "'loca' places glyph 1 outside 'glyf'"},
        BrokenFont{"mapToAMissingGlyph", [] { return font(Tables().set("cmap", cmap({.glyphOfA = 7}))); }, 0,
                   "the character map names glyph 7 of 2"},
        BrokenFont{"wrongSearchFields", [] { return font(Tables().set("cmap", cmap({.searchRange = 8}))); }, 0,
                   "the character map's search fields do not match its segments"},
        BrokenFont{"mapEndingEarly", [] { return font(Tables().set("cmap", cmap({.lastEnd = 0xFF00}))); }, 0,
                   "the character map does not end at U+FFFF"},
        BrokenFont{"mapTheLibraryCannotRead", [] { return font(Tables().set("cmap", cmap({.format = 2}))); }, 0,
                   "the character map has format 2, which the font library cannot read"},
        BrokenFont{"noUnicodeMap", [] { return font(Tables().set("cmap", cmap({.platform = 1, .encoding = 0}))); }, 0,
                   "'cmap' has no Unicode character map"},
        BrokenFont{"secondFaceOfAFont", [] { return font(Tables()); }, 1, "a single font has no face 1"},
        BrokenFont{"faceBeyondTheCollection", [] { return collection(font(Tables(), 16)); }, 1,
                   "the collection has 1 faces, no face 1"},
        BrokenFont{"negativeFaceCount", [] { return collection(font(Tables(), 16), 0x80000000); }, 0,
                   "the collection has 0 faces, no face 0"},
        BrokenFont{"faceOffsetPastTheEnd",
                   [] {
                       Bytes d = collection(font(Tables(), 16));
                       write32(d, 12, 1u << 20);
                       return d;
                   },
                   0, "the font header lies past the end of the file"},
        BrokenFont{"fewerProgramsThanGlyphs", [] { return font(Tables().cff({.programs = 1})); }, 0,
                   "the CFF table has fewer glyph programs than 'maxp' glyphs"},
        BrokenFont{"programsPastTheEnd", [] { return font(Tables().cff({.programsAt = 5000})); }, 0,
                   "the CFF CharStrings index lies past the end of table 'CFF '"},
        BrokenFont{"privateDictionaryPastTheEnd",
                   [] { return font(Tables().cff({.topDictMore = cat({dictInt(8, {}), dictInt(5000, {18})})})); }, 0,
                   "the CFF private dictionary lies past the end of table 'CFF '"},
        BrokenFont{"glyphWithoutAFontDictionary", [] { return font(Tables().cff({.dictsCover = 1})); }, 0,
                   "the CFF FDSelect leaves glyphs without a font dictionary"}),
    [](const auto& info) { return std::string(info.param.name); });

// The system's own font, cut at points inside each part the font library reads.
struct Cut {
    std::string name;
    size_t at;
};

std::vector<Cut> cutsOf(const Bytes& ttc) {
    const uint32_t face = read32(ttc, 12);
    // Byte 10 is inside the collection header, and face + 20 is in the middle of the first
    // directory record.
    std::vector<Cut> cuts{{"collection header", 10}, {"face directory", face + 12 + 8}};
    const uint32_t tables = uint32_t{ttc[face + 4]} << 8 | ttc[face + 5];
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t r = face + 12 + 16 * i;
        const std::string tag(ttc.begin() + static_cast<long>(r), ttc.begin() + static_cast<long>(r) + 4);
        // A table at 1000 with 400 bytes is cut at 1200, so its start is kept and its second half
        // lost.
        cuts.push_back({"middle of " + tag, read32(ttc, r + 8) + read32(ttc, r + 12) / 2});
    }
    return cuts;
}

TEST(FontCheckTest, TheSystemFontIsWholeAndEveryCutCopyIsRefused) {
    const Bytes ttc = readFile(kMicroHei);
    // Also stops the test when the font is missing, before cutsOf reads into empty bytes.
    ASSERT_GT(ttc.size(), 1000000u) << "the machine set-up installs fonts-wqy-microhei";
    EXPECT_EQ(fontProblem(ttc, 0), "");
    EXPECT_EQ(fontProblem(ttc, 1), "");
    EXPECT_EQ(fontProblem(ttc, 2), "the collection has 2 faces, no face 2");
    const std::vector<Cut> cuts = cutsOf(ttc);
    ASSERT_GT(cuts.size(), 10u);
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name + " at " + std::to_string(cut.at));
        EXPECT_NE(fontProblem(std::span(ttc).first(cut.at), 0), "");
    }
}

}  // namespace
}  // namespace nextstop
