#pragma once
// The font library trusts every offset and count in a font file: a truncated or damaged file
// makes it read far past the end of the data. So before a font is handed on, this walks what
// the library reads while it loads a face and draws its glyphs, and checks that each part lies
// inside the data: the collection header and the face asked for, the face's table directory,
// every table it lists, the sizes of the metric tables, the character map the library picks
// (and that it maps only to glyphs the font has), then the glyph locations of TrueType outlines
// or the indexes and dictionaries of CFF ones. The library bounds its own reads of CFF glyph
// programs; a TrueType outline is only known to start inside 'glyf' with room for its header.

#include <span>
#include <string>

namespace nextstop {

// What makes face `face` of `data` unsafe to hand to the font library; empty when nothing.
std::string fontProblem(std::span<const unsigned char> data, int face);

}  // namespace nextstop
