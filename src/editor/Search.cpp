#include "editor/Search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/GapBuffer.h"
#include "editor/ProgressReport.h"
#include "editor/SearchData.h"
#include "editor/WordChar.h"
#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"
#include "platform/ui/core/Commands.h"
#include "platform/ui/core/PasteText.h"

namespace {

// Case-blind matching in a DOS text: a to z and the CP437 letters that have both cases.
struct Cp437Fold {
    std::array<std::uint8_t, 256> upper{};
    Cp437Fold() {
        for (int b = 0; b < 256; ++b)
            upper[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(b >= 'a' && b <= 'z' ? b - 0x20 : b);
        // ä Ä, ö Ö, ü Ü, é É, å Å, æ Æ, ç Ç, ñ Ñ
        static constexpr std::uint8_t pairs[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
                                                    {0x86, 0x8F}, {0x91, 0x92}, {0x87, 0x80}, {0xA4, 0xA5}};
        for (const auto& pair : pairs)
            upper[pair[0]] = pair[1];
    }
};

std::uint8_t Cp437Upper(std::uint8_t ch) {
    static const Cp437Fold fold;
    return fold.upper[ch];
}

// A search or replacement text (UTF-8, as the dialogs hold it) in the bytes of the editor's text:
// as it is for a Linux text, in CP437 for a DOS text; none when a character has no CP437 form.
std::optional<std::string> InTextForm(const GapBuffer& editor, std::string_view text) {
    if (editor.kind == TextKind::Linux) return std::string(text);
    std::string cp437;
    for (std::string_view rest = text; !rest.empty();) {
        const text::Utf8Char ch = text::DecodeUtf8(rest);
        const auto b = ch.code ? text::UnicodeToCp437(*ch.code) : std::nullopt;
        if (!b) return std::nullopt;
        cp437 += static_cast<char>(*b);
        rest.remove_prefix(ch.length);
    }
    return cp437;
}

// The simple lower case of an ASCII character, as Unicode has it.
char32_t AsciiLower(std::uint8_t b) {
    return b >= 'A' && b <= 'Z' ? char32_t{b} + 0x20 : char32_t{b};
}

// Where a case-blind match of pattern (folded characters) in a Linux text starts at p ends, if it does.
std::optional<unsigned> FoldedMatchAt(const GapBuffer& editor, unsigned p, const std::u32string& pattern) {
    for (const char32_t wanted : pattern) {
        if (p >= editor.bufLen) return std::nullopt;
        const std::uint8_t b = editor.BufChar(p);
        if (b < 0x80) {
            if (AsciiLower(b) != wanted) return std::nullopt;
            ++p;
            continue;
        }
        const text::Utf8Char ch = text::DecodeUtf8(editor.Slice(p, p + 4));
        if (!ch.code || text::ToLower(*ch.code) != wanted) return std::nullopt;
        p += static_cast<unsigned>(ch.length);
    }
    return p;
}

// The characters of a UTF-8 text, each in lower case (a byte that is not UTF-8 as '?').
std::u32string Folded(std::string_view text) {
    std::u32string folded;
    for (std::string_view rest = text; !rest.empty();) {
        const text::Utf8Char ch = text::DecodeUtf8(rest);
        folded += text::ToLower(ch.code.value_or(U'?'));
        rest.remove_prefix(ch.length);
    }
    return folded;
}

// A case-blind search for a pattern of ASCII alone, in the bytes from the cursor on (one piece):
// Horspool's skips over the bytes, which fold only their ASCII letters, so a big text is passed at
// a fraction of its bytes. A match can hold non-ASCII characters only where İ (U+0130) or K
// (U+212A) stand for i or k; those are looked for apart, in front of the first ASCII match only.
template <typename Accept>
std::optional<Occurrence> FindFoldedAscii(const GapBuffer& editor, const std::u32string& pattern,
                                          Accept accept) {
    const std::size_t m = pattern.size();
    std::array<std::size_t, 0x100> skip;
    skip.fill(m);
    for (std::size_t k = 0; k + 1 < m; ++k) {
        const auto c = static_cast<std::uint8_t>(pattern[k]);
        skip[c] = m - 1 - k;
        if (c >= 'a' && c <= 'z') skip[c - 0x20] = m - 1 - k;
    }
    const std::uint8_t* text = editor.buffer + editor.BufPtr(editor.curPtr) - editor.curPtr;
    const auto matches = [&](unsigned p) {
        for (std::size_t k = 0; k < m; ++k)
            if (AsciiLower(text[p + k]) != pattern[k]) return false;
        return true;
    };
    std::optional<Occurrence> found;
    for (unsigned p = editor.curPtr; p + m <= editor.bufLen;) {
        const std::uint8_t last = text[p + m - 1];
        if (AsciiLower(last) == pattern[m - 1] && matches(p) && accept(p, p + static_cast<unsigned>(m))) {
            found = Occurrence{p, p + static_cast<unsigned>(m)};
            break;
        }
        p += static_cast<unsigned>(skip[last]);
    }
    const bool stands = pattern.find_first_of(U"ik") != std::u32string::npos;
    if (!stands) return found;
    // The lead bytes of İ and K: a match holding one starts at most m characters before it.
    const unsigned end = found ? found->start + static_cast<unsigned>(m) : editor.bufLen;
    for (const std::uint8_t lead : {std::uint8_t{0xC4}, std::uint8_t{0xE2}}) {
        for (unsigned q = editor.curPtr; q < end;) {
            const void* hit = std::memchr(text + q, lead, end - q);
            if (hit == nullptr) break;
            const auto at = static_cast<unsigned>(static_cast<const std::uint8_t*>(hit) - text);
            q = at + 1;
            const std::string_view here(reinterpret_cast<const char*>(text + at),
                                        std::min(3u, editor.bufLen - at));
            // The UTF-8 of İ (C4 B0) and K (E2 84 AA).
            static constexpr char dottedI[] = {'\xC4', '\xB0'};
            static constexpr char kelvin[] = {'\xE2', '\x84', '\xAA'};
            if (!here.starts_with(lead == 0xC4 ? std::string_view(dottedI, 2) : std::string_view(kelvin, 3)))
                continue;
            for (unsigned p = at > editor.curPtr + m ? at - static_cast<unsigned>(m) : editor.curPtr; p <= at;
                 ++p) {
                if (found && p >= found->start) break;
                const std::optional<unsigned> matchEnd = FoldedMatchAt(editor, p, pattern);
                if (matchEnd && accept(p, *matchEnd)) found = Occurrence{p, *matchEnd};
            }
        }
    }
    return found;
}

// The first case-blind occurrence of pattern in a Linux text from the cursor on that passes accept.
// From the cursor on the text lies in one piece (FindText sees to it). Bytes that cannot start a
// match are passed over without decoding, so a big text is searched at the speed of its bytes: an
// ASCII letter is the lower case only of itself, its capital, and of İ (U+0130) and K (U+212A).
template <typename Accept>
std::optional<Occurrence> FindFolded(const GapBuffer& editor, const std::u32string& pattern, Accept accept) {
    if (pattern.empty()) return std::nullopt;
    const char32_t first = pattern.front();
    std::array<bool, 0x100> mayStart{};
    for (unsigned b = 0; b < 0x100; ++b)
        mayStart[b] = b < 0x80 ? AsciiLower(static_cast<std::uint8_t>(b)) == first
                               : first >= 0x80 || first == U'i' || first == U'k';
    const std::uint8_t* text = editor.buffer + editor.BufPtr(editor.curPtr) - editor.curPtr;
    // The next byte from p on that may start a match: an ASCII first character that only ASCII
    // letters fold to is looked for, in both cases, at the speed of memchr.
    const bool asciiOnly = first < 0x80 && first != U'i' && first != U'k';
    const auto upper = static_cast<std::uint8_t>(first >= 'a' && first <= 'z' ? first - 0x20 : first);
    // The first of byte in [from, to), else to.
    const auto nextOf = [&](std::uint8_t byte, unsigned from, unsigned to) {
        const void* found = std::memchr(text + from, byte, to - from);
        return found != nullptr ? static_cast<unsigned>(static_cast<const std::uint8_t*>(found) - text) : to;
    };
    for (unsigned p = editor.curPtr; p < editor.bufLen; ++p) {
        if (asciiOnly) {
            // The capital is looked for only up to the small letter found, so that no search walks
            // the rest of the text for a capital that never comes (replace-all searches often).
            const unsigned lower = nextOf(static_cast<std::uint8_t>(first), p, editor.bufLen);
            p = upper == first ? lower : nextOf(upper, p, lower);
            if (p >= editor.bufLen) break;
        } else if (!mayStart[text[p]]) {
            continue;
        }
        // A match starts on a whole character; accept tells whether p is one.
        const std::optional<unsigned> end = FoldedMatchAt(editor, p, pattern);
        if (end && accept(p, *end)) return Occurrence{p, *end};
    }
    return std::nullopt;
}

// The replace prompt gets the cursor's screen position in the value itself: column low, row high.
void* PackedPosition(TPoint where) {
    const auto column = static_cast<std::uint32_t>(where.x) & 0xFFFF;
    const auto row = static_cast<std::uint32_t>(where.y) & 0xFFFF;
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(row << 16 | column));
}

// Replaces the selected occurrence; false when it does not fit (already reported).
// What a DOS text cannot hold becomes '?', as in a paste; lost counts those characters.
bool ReplaceSelection(GapBuffer& editor, int& lost) {
    editor.Lock();
    std::string replacement;
    if (auto inForm = InTextForm(editor, ReplaceStr)) {
        replacement = std::move(*inForm);
    } else {
        PasteText paste = Cp437Paste(ReplaceStr);
        replacement = std::move(paste.text);
        lost += paste.replaced;
    }
    const bool replaced = editor.InsertText(reinterpret_cast<const std::uint8_t*>(replacement.data()),
                                            static_cast<unsigned>(replacement.size()), false);
    editor.TrackCursor(false);
    editor.Unlock();
    return replaced;
}

} // namespace

std::optional<Occurrence> FindText(GapBuffer& editor, std::string_view searchText, std::uint16_t options) {
    // An empty text would match at the cursor forever, and replace-all would never end.
    if (searchText.empty() || editor.curPtr > editor.bufLen) return std::nullopt;
    // The rest of the text in one piece; the gap usually lies behind the cursor already.
    editor.GapOutside(editor.curPtr, editor.bufLen);
    const std::optional<std::string> inForm = InTextForm(editor, searchText);
    if (!inForm) return std::nullopt; // a character the text cannot hold is nowhere in it
    const std::string& text = *inForm;
    const bool linux = editor.kind == TextKind::Linux;
    // An occurrence is whole characters, and with whole words only no word character touches it.
    const auto accept = [&](unsigned from, unsigned to) {
        const auto startsCharacter = [&](unsigned p) {
            return p >= editor.bufLen || editor.PrevChar(editor.NextChar(p)) == p;
        };
        if (linux && (!startsCharacter(from) || !startsCharacter(to))) return false;
        if ((options & efWholeWordsOnly) == 0) return true;
        return (from == 0 || !editor.WordCharAt(editor.PrevChar(from))) && !editor.WordCharAt(to);
    };
    const bool exact = (options & efCaseSensitive) != 0;
    if (linux && !exact) {
        const std::u32string pattern = Folded(text);
        const bool ascii = std::all_of(pattern.begin(), pattern.end(), [](char32_t c) { return c < 0x80; });
        return ascii ? FindFoldedAscii(editor, pattern, accept) : FindFolded(editor, pattern, accept);
    }
    const auto same = [exact, linux](std::uint8_t a, char b) {
        const auto c = static_cast<std::uint8_t>(b);
        return exact || linux ? a == c : Cp437Upper(a) == Cp437Upper(c);
    };
    const std::uint8_t* begin = editor.buffer + editor.BufPtr(editor.curPtr);
    const std::uint8_t* end = begin + (editor.bufLen - editor.curPtr);
    for (const std::uint8_t* from = begin;;) {
        const std::uint8_t* found = std::search(from, end, text.begin(), text.end(), same);
        if (found == end) return std::nullopt;
        const auto i = static_cast<unsigned>(found - begin) + editor.curPtr;
        const unsigned after = i + static_cast<unsigned>(text.size());
        if (accept(i, after)) return Occurrence{i, after};
        from = found + 1;
    }
}

bool SearchAndSelect(GapBuffer& editor, std::string_view text, std::uint16_t options) {
    const std::optional<Occurrence> found = FindText(editor, text, options);
    if (!found) return false;
    editor.Lock();
    editor.SetSelect(found->start, found->end, false);
    editor.TrackCursor(!editor.CursorVisible());
    editor.Unlock();
    return true;
}

void DoSearchReplace(GapBuffer& editor, const CursorOnScreen& cursorOnScreen) {
    // Replacing every occurrence without asking shows the editor once, when it is done, and a note
    // of how far it has come once it takes long; Esc stops it between two replacements.
    const bool unattended =
        (EditorFlags & (efReplaceAll | efDoReplace | efPromptOnReplace)) == (efReplaceAll | efDoReplace);
    if (unattended) editor.Lock();
    // Replacing every occurrence is one undo step.
    const bool everyOne = (EditorFlags & (efReplaceAll | efDoReplace)) == (efReplaceAll | efDoReplace);
    if (everyOne) editor.BeginUndoGroup();
    ProgressReport progress(edReplaceProgress);
    std::uint16_t answer;
    int lost = 0;
    do {
        if (unattended && !progress.Going(editor.curPtr, editor.bufLen)) break;
        answer = cmCancel;
        if (!SearchAndSelect(editor, FindStr, EditorFlags)) {
            if ((EditorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
                EditorDialog(edSearchFailed, nullptr);
            break;
        }
        if ((EditorFlags & efDoReplace) == 0) break;
        answer = cmYes;
        if (EditorFlags & efPromptOnReplace)
            answer = EditorDialog(edReplacePrompt, PackedPosition(cursorOnScreen()));
        // Going on after a replacement that did not fit would ask again for every later occurrence.
        if (answer == cmYes && !ReplaceSelection(editor, lost)) break;
    } while (answer != cmCancel && (EditorFlags & efReplaceAll));
    progress.Finish();
    if (everyOne) editor.EndUndoGroup();
    if (unattended) editor.Unlock();
    if (lost > 0) EditorDialog(edPasteReplaced, &lost);
}

void Find(GapBuffer& editor, const CursorOnScreen& cursorOnScreen) {
    TFindData data{};
    SetFieldText(data.find, FindStr);
    data.options = EditorFlags;
    if (EditorDialog(edFind, &data) == cmCancel) return;
    FindStr = FieldText(data.find);
    EditorFlags = data.options & ~efDoReplace;
    DoSearchReplace(editor, cursorOnScreen);
}

void Replace(GapBuffer& editor, const CursorOnScreen& cursorOnScreen) {
    TReplaceData data{};
    SetFieldText(data.find, FindStr);
    SetFieldText(data.replace, ReplaceStr);
    data.options = EditorFlags;
    if (EditorDialog(edReplace, &data) == cmCancel) return;
    FindStr = FieldText(data.find);
    ReplaceStr = FieldText(data.replace);
    EditorFlags = data.options | efDoReplace;
    DoSearchReplace(editor, cursorOnScreen);
}
