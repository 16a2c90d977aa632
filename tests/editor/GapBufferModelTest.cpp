// The gap buffer against a plain string over random edit sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "EditorTestSupport.h"
#include "editor/WordChar.h"

using namespace editor_testing;

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// The text as one string, with the editor's rules written out the plain way.
struct Model {
    std::string text;
    // SetSelect puts the cursor on either end of the selection and Insert leaves it at selEnd, so
    // cur equals selStart or selEnd.
    unsigned cur = 0, selStart = 0, selEnd = 0;
    // Undo record: the text before the cursor that this run typed, and what it deleted there.
    unsigned insLen = 0;
    std::string deleted;
    std::string atRecordStart; // the whole text when the record began
    bool autoIndent = false;

    unsigned Len() const { return static_cast<unsigned>(text.size()); }
    // Zero past the end lets the pair tests look at p + 1 without a bounds check.
    char At(unsigned p) const { return p < Len() ? text[p] : '\0'; }
    static bool Word(char ch) { return IsWordChar(static_cast<std::uint8_t>(ch)); }

    unsigned NextChar(unsigned p) const {
        if (p >= Len()) return Len();
        return At(p) == kCr && At(p + 1) == kLf ? p + 2 : p + 1;
    }
    unsigned PrevChar(unsigned p) const {
        if (p <= 1) return 0;
        return At(p - 2) == kCr && At(p - 1) == kLf ? p - 2 : p - 1;
    }
    unsigned LineStart(unsigned p) const {
        // Starting at p - 1 leaves a CR at p in the line it ends. For p == 0 the index would wrap
        // and search the whole text.
        const std::size_t cr = p == 0 ? std::string::npos : text.rfind(kCr, p - 1);
        if (cr == std::string::npos) return 0;
        unsigned i = static_cast<unsigned>(cr) + 1;
        // The LF is skipped unless the cursor stands right before it: in "ab\r\ncd" the start for
        // p = 5 is 4, but 3 while cur is 3. So LineStart(cur) never lies after cur.
        if (i != cur && At(i) == kLf) ++i;
        return i;
    }
    unsigned LineEnd(unsigned p) const {
        const std::size_t cr = text.find(kCr, p);
        return cr == std::string::npos ? Len() : static_cast<unsigned>(cr);
    }
    unsigned NextLine(unsigned p) const { return NextChar(LineEnd(p)); }
    unsigned PrevLine(unsigned p) const { return LineStart(PrevChar(LineStart(p))); }
    unsigned NextWord(unsigned p) const {
        while (p < Len() && Word(At(p)))
            p = NextChar(p);
        while (p < Len() && !Word(At(p)))
            p = NextChar(p);
        return p;
    }
    unsigned PrevWord(unsigned p) const {
        while (p > 0 && !Word(At(p - 1)))
            p = PrevChar(p);
        while (p > 0 && Word(At(p - 1)))
            p = PrevChar(p);
        return p;
    }
    // Counts columns from p, taken as column 0, up to q. A tab goes on to the next multiple of 8:
    // from column 1, (1 | 7) + 1 = 8; from column 8, (8 | 7) + 1 = 16.
    int CharPos(unsigned p, unsigned q) const {
        int column = 0;
        for (; p < q; ++p)
            column = At(p) == '\t' ? (column | 7) + 1 : column + 1;
        return column;
    }
    unsigned CharPtr(unsigned p, int column) const {
        int pos = 0;
        while (pos < column && p < Len() && At(p) != kCr) {
            pos = At(p) == '\t' ? (pos | 7) + 1 : pos + 1;
            ++p;
        }
        // A plain byte can't step past column, but a tab can, and then the place before it is
        // taken. In "a\tb" with column 4, pos goes 1, 8 and p stops at 2, so the result is 1.
        return pos > column ? p - 1 : p;
    }
    unsigned LineMove(unsigned p, int n) const {
        if (n == 0) return p;
        unsigned b = LineStart(p);
        const int column = CharPos(b, p);
        // a trails b by one step. If the last step moved nowhere, the text's start or end was
        // already reached and b is returned without looking for the column; so going up from the
        // first line gives 0.
        unsigned a = b;
        for (; n < 0; ++n)
            a = std::exchange(b, PrevLine(b));
        for (; n > 0; --n)
            a = std::exchange(b, NextLine(b));
        return a == b ? b : CharPtr(b, column);
    }
    int Lines(unsigned from, unsigned to) const {
        return static_cast<int>(std::count(text.begin() + from, text.begin() + to, kCr));
    }

    void StartRecord() {
        insLen = 0;
        deleted.clear();
        atRecordStart = text;
    }
    void SetSelect(unsigned s, unsigned e, bool atStart) {
        const unsigned p = atStart ? s : e;
        // A cursor move ends the record, a changed selection alone doesn't. DeleteRange relies on
        // this: it selects on both sides of an unmoved cursor and the record runs on.
        if (p != cur) {
            cur = p;
            StartRecord();
        }
        selStart = s;
        selEnd = e;
    }
    void SetCurPtr(unsigned p, std::uint8_t mode) {
        unsigned anchor = (mode & smExtend) != 0 ? (cur == selStart ? selEnd : selStart) : p;
        if (p < anchor) {
            if ((mode & smDouble) != 0) {
                p = PrevLine(NextLine(p));
                anchor = NextLine(PrevLine(anchor));
            }
            SetSelect(p, anchor, true);
        } else {
            // In "ab\r\ncd\r\nef" with p and anchor both at 5, p goes to 8 and anchor to
            // PrevLine(8) = 4, which is the whole middle line.
            if ((mode & smDouble) != 0) {
                p = NextLine(p);
                anchor = PrevLine(NextLine(anchor));
            }
            SetSelect(anchor, p, false);
        }
    }
    void Insert(const std::string& bytes, bool selectText) {
        const std::string removed = text.substr(selStart, selEnd - selStart);
        if (removed.empty() && bytes.empty()) return;
        if (cur == selStart) {
            deleted += removed;
        } else if (removed.size() <= insLen) {
            // These bytes were typed in this run. They leave the count and don't go into deleted,
            // since the text at the record's start didn't hold them.
            insLen -= static_cast<unsigned>(removed.size());
        } else {
            // Part of the removed text is older than the record. With "xy" typed after "abc" and
            // "cxy" removed at once, insLen is 2, so the first 3 - 2 = 1 byte, "c", goes in front
            // of deleted.
            deleted = removed.substr(0, removed.size() - insLen) + deleted;
            insLen = 0;
        }
        insLen += static_cast<unsigned>(bytes.size());
        text = text.substr(0, selStart) + bytes + text.substr(selEnd);
        cur = selStart + static_cast<unsigned>(bytes.size());
        selEnd = cur;
        if (!selectText) selStart = cur;
    }
    void DeleteRange(unsigned start, unsigned end, bool delSelect) {
        if (selStart != selEnd && delSelect) {
            Insert("", false);
            return;
        }
        // The range goes in two parts, each with the cursor at one end, so SetSelect sees no move
        // and both parts land in one record. Needs start <= cur <= end.
        SetSelect(cur, end, true);
        Insert("", false);
        SetSelect(start, cur, false);
        Insert("", false);
    }
    void NewLine() {
        const unsigned p = LineStart(cur);
        unsigned i = p;
        while (i < cur && (At(i) == ' ' || At(i) == '\t'))
            ++i;
        // Copied before the line break goes in, because that insert may replace a selection
        // holding the blanks.
        const std::string indent = text.substr(p, i - p);
        Insert("\r\n", false);
        if (autoIndent) Insert(indent, false);
    }
    // Returns false when there was nothing to undo.
    bool Undo() {
        if (insLen == 0 && deleted.empty()) return false;
        // The typed bytes lie right before the cursor. If "abcdef" became "abXf" with the cursor
        // at 3, insLen 1 and deleted "cde", start is 2 and the result is "ab" + "cde" + "f".
        const unsigned start = cur - insLen;
        text = text.substr(0, start) + deleted + text.substr(cur);
        selStart = start;
        cur = selEnd = start + static_cast<unsigned>(deleted.size());
        StartRecord();
        return true;
    }
};

class ModelTest : public ::testing::Test {
protected:
    // Members are built in order of declaration and destroyed in reverse, so the pool is there
    // before the editors ask for blocks and outlives them.
    PoolScope pool;
    TestBuffer editor;
    TestBuffer above; // its block lies above the editor's and moves whenever that one resizes
    Model model;
    std::mt19937 random{20240611};

    // The bound is included: Below(99) has 100 possible values, and Below(len) can give the text
    // end.
    unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n)(random); }
    bool Chance(unsigned percent) { return Below(99) < percent; }

    std::string RandomBytes(unsigned n) {
        // CR and LF are also drawn singly, so pairs, lone ones and reversed ones turn up. sizeof
        // counts the closing zero and Below includes its bound, hence the - 2; the zero byte
        // written inside the string can be drawn.
        static const char kAlphabet[] = "aab  \t\r\n\r\n-_\x81\xE1\x9B\x00\xFF";
        std::string bytes;
        for (unsigned i = 0; i < n; ++i)
            bytes.push_back(kAlphabet[Below(sizeof kAlphabet - 2)]);
        return bytes;
    }

    void Insert(const std::string& bytes, bool selectText) {
        ASSERT_TRUE(editor.InsertText(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      static_cast<unsigned>(bytes.size()), selectText));
        model.Insert(bytes, selectText);
    }

    void Step() {
        const unsigned len = model.Len();
        const unsigned pick = Below(99);
        // From 20000 bytes on, the insert picks fall through to the selection branch below, and
        // picks from 92 up delete, so the text gets shorter again.
        if (pick < 25 && len < 20000) {
            Insert(RandomBytes(1 + Below(2)), false);
        } else if (pick < 30 && len < 20000) {
            Insert(RandomBytes(Below(1500)), Chance(50));
        } else if (pick < 35 && len < 20000) {
            // Paste from another editor's block, which the growth of this one moves; its text lies
            // wholly behind its gap, so any range of it is one run of bytes.
            const unsigned s = Below(above.bufLen), e = s + Below(above.bufLen - s);
            const bool select = Chance(50);
            ASSERT_TRUE(editor.InsertBuffer(above.buffer, above.BufPtr(s), e - s, true, select));
            model.Insert(kAboveText.substr(s, e - s), select);
        } else if (pick < 45) {
            unsigned s = Below(len), e = Below(len);
            if (s > e) std::swap(s, e);
            const bool atStart = Chance(50);
            editor.SetSelect(s, e, atStart);
            model.SetSelect(s, e, atStart);
        } else if (pick < 55) {
            const unsigned p = Below(len);
            const auto mode = static_cast<std::uint8_t>(Below(3));
            editor.SetCurPtr(p, mode);
            model.SetCurPtr(p, mode);
        } else if (pick < 65) {
            editor.DeleteRange(editor.PrevChar(editor.curPtr), editor.curPtr, true);
            model.DeleteRange(model.PrevChar(model.cur), model.cur, true);
        } else if (pick < 75) {
            editor.DeleteRange(editor.curPtr, editor.NextChar(editor.curPtr), true);
            model.DeleteRange(model.cur, model.NextChar(model.cur), true);
        } else if (pick < 80) {
            // The ranges are worked out before either side changes. Each one holds the cursor, as
            // DeleteRange needs, even between CR and LF.
            const unsigned c = model.cur;
            const unsigned ranges[][2] = {{c, model.NextWord(c)},
                                          {model.LineStart(c), c},
                                          {c, model.LineEnd(c)},
                                          {model.LineStart(c), model.NextLine(c)}};
            const auto& r = ranges[Below(3)];
            editor.DeleteRange(r[0], r[1], false);
            model.DeleteRange(r[0], r[1], false);
        } else if (pick < 85) {
            model.autoIndent = editor.autoIndent = Chance(50);
            editor.NewLine();
            model.NewLine();
        } else if (pick < 92) {
            // A copy is needed because a successful model.Undo() overwrites atRecordStart.
            const std::string before = model.atRecordStart;
            editor.Undo();
            if (model.Undo()) {
                EXPECT_EQ(editor.Text(), before) << "Undo brings back the text of the record's start";
            }
        } else if (pick < 96 || len >= 20000) {
            const unsigned s = Below(len), e = std::min(len, s + Below(3000));
            editor.SetSelect(s, e, false);
            model.SetSelect(s, e, false);
            editor.DeleteSelect();
            model.Insert("", false);
        } else {
            const int n = static_cast<int>(Below(8)) - 4;
            const unsigned p = model.LineMove(model.cur, n);
            ASSERT_EQ(editor.LineMove(editor.curPtr, n), p);
            editor.SetCurPtr(p, 0);
            model.SetCurPtr(p, 0);
        }
    }

    void Check(int step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        ASSERT_EQ(editor.bufLen, model.Len());
        ASSERT_EQ(editor.Text(), model.text);
        ASSERT_EQ(editor.curPtr, model.cur);
        ASSERT_EQ(editor.selStart, model.selStart);
        ASSERT_EQ(editor.selEnd, model.selEnd);
        EXPECT_EQ(editor.curPos.y, model.Lines(0, model.cur));
        EXPECT_EQ(editor.curPos.x, model.CharPos(model.LineStart(model.cur), model.cur));
        EXPECT_EQ(editor.limit.y, model.Lines(0, model.Len()) + 1);
        EXPECT_EQ(editor.drawPtr, model.LineStart(model.cur));
        EXPECT_EQ(editor.drawLine, editor.curPos.y);
        EXPECT_EQ(editor.insCount, model.insLen);
        EXPECT_EQ(editor.delCount, model.deleted.size());
        EXPECT_TRUE(editor.bufSize % 4096 == 0 || editor.bufSize == MaxBufLength);
        // The deleted text waits in the same block as the text, so the block has to hold both.
        EXPECT_GE(editor.bufSize, editor.bufLen + editor.delCount);
        EXPECT_EQ(EditorPool()->BlockSize(editor.buffer), editor.bufSize);
        EXPECT_EQ(above.Text(), kAboveText);
        for (int i = 0; i < 3; ++i) {
            // These draws come from the same generator as the edits, so one draw more or less here
            // changes the later steps.
            const unsigned p = Below(model.Len());
            const int n = static_cast<int>(Below(6)) - 3;
            const int column = static_cast<int>(Below(20));
            EXPECT_EQ(editor.NextChar(p), model.NextChar(p)) << p;
            EXPECT_EQ(editor.PrevChar(p), model.PrevChar(p)) << p;
            EXPECT_EQ(editor.LineStart(p), model.LineStart(p)) << p;
            EXPECT_EQ(editor.LineEnd(p), model.LineEnd(p)) << p;
            EXPECT_EQ(editor.NextWord(p), model.NextWord(p)) << p;
            EXPECT_EQ(editor.PrevWord(p), model.PrevWord(p)) << p;
            EXPECT_EQ(editor.CharPtr(model.LineStart(p), column), model.CharPtr(model.LineStart(p), column))
                << p;
            EXPECT_EQ(editor.LineMove(p, n), model.LineMove(p, n)) << p << " by " << n;
        }
    }

    // The literal is split after \x81 because b and e are hex digits and would be read as part of
    // the escape.
    static inline const std::string kAboveText = "Dieser Text steht \x81"
                                                 "ber dem anderen.\r\n\tZweite Zeile";
};

TEST_F(ModelTest, RandomEditsKeepTextCursorSelectionAndUndoInStep) {
    ASSERT_TRUE(above.Load(kAboveText));
    // The one-step record alone, as with VLM_UNDO=1; UndoHistoryTest checks the history.
    editor.keepHistory = false;
    model.StartRecord();
    for (int step = 0; step < 6000; ++step) {
        Step();
        Check(step);
        // An ASSERT in Step or Check leaves just that helper; without this test the loop would go
        // on with the two sides out of step.
        if (HasFatalFailure()) return;
    }
}

} // namespace
