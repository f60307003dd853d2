/*
 * Parses a font file just far enough to find the first structural fault in one face, and words it
 * as a sentence. Control runs from fontProblem, which locates the face, maps its tables by tag and
 * hands views of them to the metric, outline and character map checks, along with the glyph count
 * from 'maxp'. The checks read through Bytes and report by throwing Broken, so a check that
 * returns has passed and the first failure ends the walk. The views copy nothing, so the caller's
 * data must stay in place for the whole call.
 */
#include "desktop/FontCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace nextstop {

namespace {

// Not derived from std::exception: the handler in fontProblem catches this type by name, and other
// exceptions such as std::bad_alloc pass through it.
struct Broken {
    std::string why;
};

// Bytes of the file or of one part of it, read big-endian; a read past the end throws, so a
// check cannot stray outside the part it means to look at.
class Bytes {
public:
    Bytes(std::span<const unsigned char> data, std::string what) : data_(data), what_(std::move(what)) {}

    uint64_t size() const { return data_.size(); }
    const std::string& what() const { return what_; }
    // Throws unless at least this many bytes are present, which proves a table's size without
    // reading a value from it.
    void require(uint64_t length) const { at(0, length); }
    uint32_t u8(uint64_t offset) const { return *at(offset, 1); }
    uint32_t u16(uint64_t offset) const {
        const unsigned char* p = at(offset, 2);
        return uint32_t{p[0]} << 8 | p[1];
    }
    uint32_t u32(uint64_t offset) const {
        const unsigned char* p = at(offset, 4);
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    }
    // Unprintable bytes become '?' so that a damaged tag can appear in a message. The tags looked
    // up here contain no '?', so the replacement cannot turn a damaged tag into one of them.
    std::string tag(uint64_t offset) const {
        std::string tag(reinterpret_cast<const char*>(at(offset, 4)), 4);
        for (char& c : tag)
            if (c < 0x20 || c > 0x7E) c = '?';
        return tag;
    }
    Bytes part(uint64_t offset, uint64_t length, std::string what) const {
        if (offset > size() || length > size() - offset) throw Broken{what + " lies past the end of " + what_};
        return Bytes(data_.subspan(offset, length), std::move(what));
    }
    // For a part whose length is not known up front: the view runs to the parent's end. An offset
    // equal to the size gives an empty view, and the first read from it throws.
    Bytes from(uint64_t offset, std::string what) const {
        if (offset > size()) throw Broken{what + " lies past the end of " + what_};
        return Bytes(data_.subspan(offset), std::move(what));
    }

private:
    const unsigned char* at(uint64_t offset, uint64_t length) const {
        // The offset is tested first so that the subtraction cannot wrap, whereas offset + length
        // could. With 100 bytes, offset 96 and length 8, 8 is more than the 4 left and the read is
        // refused; offset 100 with length 0 passes.
        if (offset > size() || length > size() - offset) throw Broken{what_ + " is cut short"};
        return data_.data() + offset;
    }

    std::span<const unsigned char> data_;
    std::string what_;
};

// Packs four letters in the order u32 reads them, so "OTTO" becomes 0x4F54544F. The array of five
// counts the closing null, and the uint8_t casts stop a negative char from spreading its sign
// bits.
constexpr uint32_t tagValue(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

// --- the face and its tables --------------------------------------------------------------

uint64_t faceStart(const Bytes& file, int face) {
    // Without the collection tag the whole file is one font that starts at byte 0, so face 0 is
    // the only valid request.
    if (file.tag(0) != "ttcf") {
        if (face != 0) throw Broken{"a single font has no face " + std::to_string(face)};
        return 0;
    }
    const uint32_t version = file.u32(4);
    if (version != 0x00010000 && version != 0x00020000) throw Broken{"unknown font collection version"};
    // The library reads the count as signed and refuses faces beyond it.
    const auto faces = static_cast<int32_t>(file.u32(8));
    if (face < 0 || face >= faces)
        throw Broken{"the collection has " + std::to_string(std::max(faces, 0)) + " faces, no face " + std::to_string(face)};
    // The face offsets follow the tag, version and count, four bytes each, so face 2 is read at
    // byte 20. If the count promises more than the file holds, this read throws.
    return file.u32(12 + 4 * uint64_t(face));
}

// The face's tables by tag; a tag listed twice means its first entry, as the library reads it.
std::map<std::string, Bytes> tableDirectory(const Bytes& file, uint64_t start) {
    const Bytes header = file.part(start, 12, "the font header");
    const uint32_t version = header.u32(0);
    if (version != 0x00010000 && version != tagValue("OTTO") && version != tagValue("true"))
        throw Broken{"not a TrueType or OpenType font"};
    // Each table takes a 16-byte record, so 10 tables need 160 bytes after the 12-byte header.
    // Cutting out the whole directory at once proves its length before the loop reads any record.
    const Bytes directory = file.part(start + 12, 16 * uint64_t{header.u16(4)}, "the table directory");
    std::map<std::string, Bytes> tables;
    for (uint64_t record = 0; record < directory.size(); record += 16) {
        const std::string tag = directory.tag(record);
        // The library takes a table at offset 0 for one that is missing.
        if (directory.u32(record + 8) == 0) throw Broken{"table '" + tag + "' has no place in the file"};
        // Table offsets count from the start of the file, not of the face, which lets the faces of
        // a collection share tables. The range is checked before the insertion, so a repeated tag
        // must also lie inside the file even though its entry is then dropped.
        Bytes table = file.part(directory.u32(record + 8), directory.u32(record + 12), "table '" + tag + "'");
        tables.try_emplace(tag, std::move(table));
    }
    return tables;
}

// The reference points into the map, so the map must outlive its use.
const Bytes& table(const std::map<std::string, Bytes>& tables, const std::string& tag) {
    auto it = tables.find(tag);
    if (it == tables.end()) throw Broken{"no '" + tag + "' table"};
    return it->second;
}

// The horizontal metrics of any glyph the font has.
void checkMetrics(const Bytes& hhea, const Bytes& hmtx, uint32_t glyphs) {
    hhea.require(36);
    const uint32_t longMetrics = hhea.u16(34);
    if (longMetrics == 0) throw Broken{"'hhea' lists no horizontal metrics"};
    // A long metric takes 4 bytes and each remaining glyph 2 more: 100 glyphs with 60 long metrics
    // need 240 + 80 = 320 bytes. The comparison keeps the unsigned subtraction from wrapping when
    // there are more long metrics than glyphs.
    hmtx.require(4 * uint64_t{longMetrics} + 2 * uint64_t{glyphs > longMetrics ? glyphs - longMetrics : 0});
}

// Every glyph's outline starts inside 'glyf' with room for its header.
void checkGlyphLocations(const Bytes& loca, const Bytes& glyf, uint32_t format, uint32_t glyphs) {
    if (format > 1) throw Broken{"'head' names an unknown glyph location format"};
    // Format 0 stores half the byte offset in 16 bits, so a stored 50 means byte 100; format 1
    // stores the offset itself in 32 bits.
    const auto location = [&](uint32_t glyph) -> uint64_t {
        return format == 0 ? 2 * uint64_t{loca.u16(2 * uint64_t{glyph})} : loca.u32(4 * uint64_t{glyph});
    };
    uint64_t start = location(0);
    for (uint32_t glyph = 0; glyph < glyphs; ++glyph) {
        // A glyph ends where the next one starts, so 'loca' needs one entry more than there are
        // glyphs; a shorter table throws here.
        const uint64_t end = location(glyph + 1);
        // Equal offsets mean a glyph with no outline, such as a space, and are accepted. Otherwise
        // at least 10 bytes are needed for the glyph header: 200 to 208 is refused, 200 to 210
        // passes.
        if (end < start || end > glyf.size() || (end > start && end - start < 10))
            throw Broken{"'loca' places glyph " + std::to_string(glyph) + " outside 'glyf'"};
        start = end;
    }
}

// --- CFF outlines --------------------------------------------------------------------------

// A CFF INDEX: a count, offsets, then the entries they delimit.
class Index {
public:
    // Building an Index is itself the check that it lies inside the table, so some callers discard
    // the object. An empty index is just its two count bytes: end_ is still set, but body_ stays
    // unset.
    Index(const Bytes& cff, uint64_t at, const std::string& name) : name_(name) {
        const Bytes rest = cff.from(at, "the CFF " + name + " index");
        count_ = rest.u16(0);
        end_ = at + 2;
        if (count_ == 0) return;
        offSize_ = rest.u8(2);
        if (offSize_ < 1 || offSize_ > 4) throw Broken{"the CFF " + name + " index has an unknown offset size"};
        // Points one byte before the first entry. With 2 entries and 1-byte offsets, the offsets
        // fill bytes 3 to 5 and the entries begin at 6; data_ is 5, so offset 1 lands on 6.
        data_ = 3 + (uint64_t{count_} + 1) * offSize_ - 1;  // offsets count from 1
        const uint64_t last = offset(rest, count_);
        if (last == 0) throw Broken{"the CFF " + name + " index is malformed"};
        // The last offset gives the total length: with data_ at 5 and a last offset of 5 the index
        // is 10 bytes long. Narrowing the view to that length keeps entry() from reaching into
        // whatever follows.
        body_ = rest.part(0, data_ + last, "the CFF " + name + " index");
        end_ = at + body_->size();
    }
    uint32_t count() const { return count_; }
    uint64_t end() const { return end_; }
    // Call only with i below count(), since body_ is unset for an empty index. The offsets between
    // the first and last are checked here, when an entry is asked for, and not by the constructor.
    Bytes entry(uint32_t i) const {
        const uint64_t from = offset(*body_, i), to = offset(*body_, i + 1);
        if (from == 0 || to < from) throw Broken{"the CFF " + name_ + " index is malformed"};
        return body_->part(data_ + from, to - from, "an entry of the CFF " + name_ + " index");
    }

private:
    // Takes the bytes as a parameter because the constructor needs the last offset before body_
    // exists.
    uint64_t offset(const Bytes& bytes, uint64_t i) const {
        uint64_t value = 0;
        for (uint32_t b = 0; b < offSize_; ++b) value = value << 8 | bytes.u8(3 + i * offSize_ + b);
        return value;
    }

    std::string name_;
    uint32_t count_ = 0;
    uint32_t offSize_ = 0;
    uint64_t data_ = 0;
    uint64_t end_ = 0;  // just after the index, from the table's start
    std::optional<Bytes> body_;
};

// The integer operands of `key` in a CFF dictionary, as the library reads them (unsigned).
std::vector<uint32_t> dictOperands(const Bytes& dict, uint32_t key) {
    std::vector<uint32_t> operands;
    uint64_t at = 0;
    while (at < dict.size()) {
        const uint32_t b0 = dict.u8(at++);
        if (b0 >= 28) {
            if (b0 == 30) {
                while ((dict.u8(at) & 0x0F) != 0x0F && (dict.u8(at) >> 4) != 0x0F) ++at;
                ++at;
                // The value of a real number is not needed, but a zero holds its place so that the
                // operands after it keep their positions.
                operands.push_back(0);
            } else if (b0 == 28) {
                operands.push_back(dict.u16(at)), at += 2;
            } else if (b0 == 29) {
                operands.push_back(dict.u32(at)), at += 4;
            } else if (b0 >= 32 && b0 <= 246) {
                // One byte covers -107 to 107, so 139 means 0. A negative value wraps to a huge
                // unsigned one, which the range checks refuse when it is used as an offset.
                operands.push_back(b0 - 139);
            } else if (b0 >= 247 && b0 <= 250) {
                // Two bytes cover 108 to 1131: 247 then 0 gives 108, 250 then 255 gives 768 + 255
                // + 108. The next branch mirrors this for negative values.
                operands.push_back((b0 - 247) * 256 + dict.u8(at++) + 108);
            } else if (b0 >= 251 && b0 <= 254) {
                operands.push_back(0u - ((b0 - 251) * 256 + dict.u8(at++) + 108));
            } else {
                // Bytes 31 and 255 end up here.
                throw Broken{"a CFF dictionary holds an unknown operand"};
            }
            continue;
        }
        // A leading 12 marks a two-byte operator; setting 0x100 keeps it apart from the one-byte
        // ones. The pair 12, 36 becomes 0x124, the key checkCff writes as 0x100 | 36.
        const uint32_t op = b0 == 12 ? 0x100 | dict.u8(at++) : b0;
        if (op == key) return operands;
        operands.clear();
    }
    return {};
}

// A missing key and a stored 0 both give 0, which callers take to mean absent.
uint32_t dictInt(const Bytes& dict, uint32_t key) {
    const std::vector<uint32_t> operands = dictOperands(dict, key);
    return operands.empty() ? 0 : operands[0];
}

// A font dictionary's private dictionary and its local subroutines.
void checkPrivate(const Bytes& cff, const Bytes& fontDict) {
    const std::vector<uint32_t> place = dictOperands(fontDict, 18);  // size, offset
    // A dictionary without a private part, or with an empty one, is accepted as it is.
    if (place.size() < 2 || place[0] == 0 || place[1] == 0) return;
    const Bytes privateDict = cff.part(place[1], place[0], "the CFF private dictionary");
    // Local subroutines are placed relative to the private dictionary, not to the table, hence the
    // sum, made in 64 bits so that it cannot wrap.
    if (const uint32_t subrs = dictInt(privateDict, 19))
        Index(cff, uint64_t{place[1]} + subrs, "local subroutine");
}

// Which font dictionary each glyph of a CID font uses: every glyph must have one.
void checkFdSelect(const Bytes& cff, uint32_t at, uint32_t glyphs, uint32_t fontDicts) {
    const Bytes select = cff.from(at, "the CFF FDSelect");
    const uint32_t format = select.u8(0);
    if (format == 0) {
        for (uint32_t glyph = 0; glyph < glyphs; ++glyph)
            if (select.u8(1 + glyph) >= fontDicts) throw Broken{"the CFF FDSelect names a missing font dictionary"};
        return;
    }
    if (format != 3) throw Broken{"the CFF FDSelect has an unknown format"};
    // Each range is a 16-bit first glyph and a dictionary byte, and ends where the next begins,
    // with one closing glyph number after the last. Starts 0 and 40 closed by 100 cover glyphs 0
    // to 39 and 40 to 99, enough for a font of up to 100 glyphs.
    const uint32_t ranges = select.u16(1);
    uint32_t start = select.u16(3);
    if (start != 0) throw Broken{"the CFF FDSelect leaves glyphs without a font dictionary"};
    for (uint32_t i = 0; i < ranges; ++i) {
        const uint32_t dict = select.u8(5 + 3 * uint64_t{i}), end = select.u16(6 + 3 * uint64_t{i});
        if (dict >= fontDicts) throw Broken{"the CFF FDSelect names a missing font dictionary"};
        if (end <= start) throw Broken{"the CFF FDSelect leaves glyphs without a font dictionary"};
        start = end;
    }
    if (start < glyphs) throw Broken{"the CFF FDSelect leaves glyphs without a font dictionary"};
}

void checkCff(const Bytes& cff, uint32_t glyphs) {
    // The table's third byte says where its header ends. The four indexes then lie back to back,
    // each found only from the end of the one before, so they must be built in this order.
    const Index names(cff, cff.u8(2), "name");
    const Index top(cff, names.end(), "top dictionary");
    const Index strings(cff, top.end(), "string");
    Index(cff, strings.end(), "global subroutine");
    if (top.count() == 0) throw Broken{"the CFF table has no top dictionary"};
    const Bytes dict = top.entry(0);

    const uint32_t charStrings = dictInt(dict, 17);
    if (charStrings == 0) throw Broken{"the CFF table has no glyph programs"};
    if (Index(cff, charStrings, "CharStrings").count() < glyphs)
        throw Broken{"the CFF table has fewer glyph programs than 'maxp' glyphs"};
    checkPrivate(cff, dict);

    // Present in CID fonts, where each glyph picks one of several font dictionaries, each with its
    // own private part to check.
    if (const uint32_t fdArray = dictInt(dict, 0x100 | 36)) {
        const Index fontDicts(cff, fdArray, "FDArray");
        for (uint32_t i = 0; i < fontDicts.count(); ++i) checkPrivate(cff, fontDicts.entry(i));
        const uint32_t fdSelect = dictInt(dict, 0x100 | 37);
        if (fdSelect == 0) throw Broken{"the CFF table has font dictionaries but no FDSelect"};
        checkFdSelect(cff, fdSelect, glyphs, fontDicts.count());
    }
}

// --- the character map ---------------------------------------------------------------------

// The subtable the library picks: the last Unicode one it knows how to look for.
Bytes unicodeSubtable(const Bytes& cmap) {
    const uint32_t records = cmap.u16(2);
    std::optional<uint32_t> chosen;
    for (uint64_t i = 0; i < records; ++i) {
        const uint64_t record = 4 + 8 * i;
        const uint32_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        // No early exit: a later matching record replaces an earlier one.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.u32(record + 4);
    }
    if (!chosen) throw Broken{"'cmap' has no Unicode character map"};
    return cmap.from(*chosen, "the Unicode character map");
}

// Glyph 0 stands for a missing character and always passes. The 64-bit parameter lets callers pass
// a sum that would not fit in 32 bits.
void checkGlyph(uint64_t glyph, uint32_t glyphs) {
    if (glyph != 0 && glyph >= glyphs)
        throw Broken{"the character map names glyph " + std::to_string(glyph) + " of " + std::to_string(glyphs)};
}

// Segments of start and end codes with a delta or an offset into a glyph array; the library
// finds a code's segment by binary search, steered by the header's search fields.
void checkSegmentMap(const Bytes& map, uint32_t glyphs) {
    const uint32_t segments = map.u16(6) / 2;
    if (segments == 0) throw Broken{"the character map has no segments"};
    // Finds the largest power of two not above the segment count. For 20 segments it is 16 with a
    // log2 of 4, so the three search fields must be 32, 4 and 8.
    uint32_t power = 1;
    while (power * 2 <= segments) power *= 2;
    uint32_t log2 = 0;
    while ((1u << log2) < power) ++log2;
    if (map.u16(8) != 2 * power || map.u16(10) != log2 || map.u16(12) != 2 * (segments - power))
        throw Broken{"the character map's search fields do not match its segments"};

    // Four arrays of 16-bit values follow the header, with two spare bytes after the first. For 20
    // segments they start at bytes 14, 56, 96 and 136.
    const uint64_t ends = 14, starts = ends + 2 * uint64_t{segments} + 2;
    const uint64_t deltas = starts + 2 * uint64_t{segments}, rangeOffsets = deltas + 2 * uint64_t{segments};
    uint32_t previousEnd = 0;
    for (uint32_t i = 0; i < segments; ++i) {
        const uint32_t end = map.u16(ends + 2 * i), start = map.u16(starts + 2 * i);
        if (start > end || (i > 0 && end <= previousEnd))
            throw Broken{"the character map's segments are out of order"};
        previousEnd = end;
        const uint32_t delta = map.u16(deltas + 2 * i);
        // A glyph array offset counts from where the offset itself is stored.
        const uint64_t rangeOffset = rangeOffsets + 2 * uint64_t{i};
        const uint32_t offset = map.u16(rangeOffset);
        // The counter is wider than 16 bits so that a segment ending at 0xFFFF can finish. Without
        // an offset the glyph is code plus delta modulo 65536: code 0x41 with delta 0xFFE4 gives
        // 0x25, glyph 37.
        for (uint32_t code = start; code <= end; ++code)
            checkGlyph(offset == 0 ? (code + delta) & 0xFFFF : map.u16(rangeOffset + offset + 2 * (code - start)), glyphs);
    }
    // Codes past the last segment would be looked up in it.
    if (previousEnd != 0xFFFF) throw Broken{"the character map does not end at U+FFFF"};
}

void checkCharacterMap(const Bytes& cmap, uint32_t glyphs) {
    const Bytes map = unicodeSubtable(cmap);
    switch (const uint32_t format = map.u16(0)) {
    case 0:
        // The stored length includes the 6-byte header, so 262 means 256 codes. Adding 6 to the
        // code, not subtracting it from the length, avoids a wrap when the length is below 6.
        for (uint64_t code = 0; code + 6 < map.u16(2); ++code) checkGlyph(map.u8(6 + code), glyphs);
        break;
    case 4:
        checkSegmentMap(map, glyphs);
        break;
    case 6:
        for (uint64_t i = 0; i < map.u16(8); ++i) checkGlyph(map.u16(10 + 2 * i), glyphs);
        break;
    case 12:
    case 13:
        // The group count is not checked beforehand; if it is too large, reading past the table's
        // end throws and stops the loop.
        for (uint64_t group = 16; group < 16 + 12 * uint64_t{map.u32(12)}; group += 12) {
            const uint32_t first = map.u32(group), last = map.u32(group + 4), glyph = map.u32(group + 8);
            if (last < first) throw Broken{"the character map has a group that ends before it starts"};
            checkGlyph(glyph, glyphs);
            // Format 12 numbers glyphs upwards through the group, so checking the last one covers
            // the rest: codes 0x20 to 0x7E from glyph 3 end at glyph 97. Format 13 gives the whole
            // group a single glyph.
            if (format == 12) checkGlyph(uint64_t{glyph} + (last - first), glyphs);
        }
        break;
    default:
        throw Broken{"the character map has format " + std::to_string(format) + ", which the font library cannot read"};
    }
}

}  // namespace

std::string fontProblem(std::span<const unsigned char> data, int face) {
    try {
        const Bytes file(data, "the file");
        const std::map<std::string, Bytes> tables = tableDirectory(file, faceStart(file, face));
        const Bytes& head = table(tables, "head");
        const Bytes& maxp = table(tables, "maxp");
        // The glyph location format is read from byte 50 of 'head' and the glyph count from byte 4
        // of 'maxp'; both tables must first have their minimum size.
        head.require(54);
        maxp.require(6);
        const uint32_t glyphs = maxp.u16(4);
        checkMetrics(table(tables, "hhea"), table(tables, "hmtx"), glyphs);
        // The presence of 'glyf' decides the outline kind, so a font that also has a 'CFF ' table
        // is checked as TrueType.
        if (tables.contains("glyf"))
            checkGlyphLocations(table(tables, "loca"), table(tables, "glyf"), head.u16(50), glyphs);
        else
            checkCff(table(tables, "CFF "), glyphs);
        checkCharacterMap(table(tables, "cmap"), glyphs);
        return {};
    } catch (const Broken& broken) {
        return broken.why;
    }
}

}  // namespace nextstop
