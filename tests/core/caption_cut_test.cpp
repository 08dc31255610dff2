#include "core/caption_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::CutInMiddle;
using core::MiddleCut;

// Partial extents of text where every character is `width` wide.
std::vector<int> Even(const std::wstring& text, int width = 6) {
    std::vector<int> extents;
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) extents.push_back(x += width);
    return extents;
}

std::wstring Shown(const std::wstring& text, MiddleCut cut) {
    if (cut.head == text.size()) return text;
    return text.substr(0, cut.head) + L"\u2026" + text.substr(text.size() - cut.tail);
}

TEST(CutInMiddle, ACaptionThatFitsStaysWhole) {
    const std::wstring name = L"report.txt";
    EXPECT_EQ(CutInMiddle(name, Even(name), 60, 6), (MiddleCut{10, 0}));
    EXPECT_EQ(CutInMiddle(name, Even(name), 1000, 6), (MiddleCut{10, 0}));
    EXPECT_EQ(CutInMiddle(L"", {}, 0, 6), (MiddleCut{0, 0}));
}

TEST(CutInMiddle, KeepsTheStartAndTheExtension) {
    const std::wstring name = std::wstring(200, L'x') + L"-end.txt";
    const MiddleCut cut = CutInMiddle(name, Even(name), 606, 6);
    // 600 pixels for 100 characters: a third (33) for the end, the rest
    // (67) for the start, and everything fits in the room.
    EXPECT_EQ(cut, (MiddleCut{67, 33}));
    EXPECT_EQ(Shown(name, cut).substr(Shown(name, cut).size() - 8), L"-end.txt");
    EXPECT_LE((cut.head + cut.tail) * 6 + 6, 606u);
    // A long extension takes more than a third of the room, up to half.
    const std::wstring archive = L"backup-of-the-whole-project-folder.before-the-move";
    const MiddleCut wide = CutInMiddle(archive, Even(archive, 10), 306, 6);
    EXPECT_EQ(wide.tail, 10u);  // ".before-the-move" (160) is more than half of 300: a third
    EXPECT_EQ(CutInMiddle(archive, Even(archive, 10), 366, 6).tail, 16u);  // within half of 360: all of it
    // No extension, or a leading dot only: a third for the end all the same.
    const std::wstring dotfile = L".a-configuration-file-with-a-long-name";
    EXPECT_EQ(CutInMiddle(dotfile, Even(dotfile, 10), 306, 6), (MiddleCut{20, 10}));
}

TEST(CutInMiddle, UnevenLettersAndTinyRooms) {
    // "W" 12 wide, "i" 3: the end takes whole letters within its 20 pixels.
    const std::wstring text = L"WWWWWWWWWWiiiiiiiiii";
    std::vector<int> extents;
    int x = 0;
    for (wchar_t c : text) extents.push_back(x += c == L'W' ? 12 : 3);
    const MiddleCut cut = CutInMiddle(text, extents, 66, 6);
    EXPECT_EQ(cut, (MiddleCut{3, 6}));  // 36 + 18 + 6 = 60 <= 66
    // Narrower than the ellipsis: nothing; as wide: the ellipsis alone.
    EXPECT_EQ(CutInMiddle(text, extents, 5, 6), (MiddleCut{0, 0}));
    EXPECT_EQ(CutInMiddle(text, extents, 6, 6), (MiddleCut{0, 0}));
    // Extents that do not cover the text (a failed measuring) cut nothing.
    EXPECT_EQ(CutInMiddle(text, std::vector<int>{12, 24}, 20, 6), (MiddleCut{20, 0}));
}

TEST(CutInMiddle, NeverPartsJoinedCharacters) {
    // An emoji (a surrogate pair) where the start would end: the start
    // ends before it rather than in its middle.
    std::wstring pair = L"ab";
    pair += static_cast<wchar_t>(0xD83D);
    pair += static_cast<wchar_t>(0xDE00);
    pair += std::wstring(40, L'z');
    // (Room 51: 10 for the end's one letter, 35 for the start: 3 letters.)
    EXPECT_EQ(CutInMiddle(pair, Even(pair, 10), 51, 6), (MiddleCut{2, 1}));
    // The same pair where the end would begin: it begins after the pair.
    const std::wstring last = std::wstring(40, L'z') + pair.substr(2, 2);
    EXPECT_EQ(CutInMiddle(last, Even(last, 10), 36, 6), (MiddleCut{3, 0}));
    // A decomposed accent (e + U+0301) where the end would begin: the end
    // begins after it rather than with a lone accent.
    const std::wstring accent = std::wstring(30, L'a') + L"e\u0301bc";
    EXPECT_EQ(CutInMiddle(accent, Even(accent, 10), 96, 6), (MiddleCut{7, 2}));  // the end's room: 3 letters
    // A zero-width joiner keeps both its neighbours on one side.
    const std::wstring joined = L"abc\u200D" + std::wstring(30, L'q');
    EXPECT_EQ(CutInMiddle(joined, Even(joined, 10), 66, 6), (MiddleCut{2, 2}));  // the start's room: 4 letters
}

}  // namespace
