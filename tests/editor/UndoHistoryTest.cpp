// Undo as far back as the text was loaded, and redo: random edits against the texts they leave.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/UndoHistory.h"

using namespace editor_testing;

namespace {

// What Undo and Redo must bring back: the text before each step, the texts undone, and where the
// one-step record of the text itself began (the first Ctrl-Z takes back exactly that).
struct TextsSeen {
    std::string current;
    std::vector<std::string> past;
    std::vector<std::string> future;
    bool stepOpen = false;
    bool groupStep = false;
    bool inGroup = false;
    bool recordOpen = false;
    std::string recordText;
    std::size_t recordDepth = 0;

    void Changed(const std::string& after) {
        future.clear();
        const bool pushed = !stepOpen;
        if (pushed) {
            past.push_back(current);
            stepOpen = true;
            groupStep = inGroup;
        }
        if (!recordOpen) {
            recordOpen = true;
            recordText = current;
            recordDepth = pushed ? past.size() - 1 : past.size();
        }
        current = after;
    }
    // A run that changed nothing in the end is no step: the newest, when it began since the cursor
    // last moved (outside a group every such step is one run).
    void EndRun() {
        if (recordOpen && past.size() > recordDepth && !groupStep && past.back() == current) past.pop_back();
        recordOpen = false;
        if (!inGroup) stepOpen = false;
    }
    void Undo(bool recordInText) {
        if (recordInText) {
            future.push_back(current);
            current = recordText;
            past.resize(recordDepth);
            recordOpen = stepOpen = false;
            return;
        }
        EndRun();
        if (past.empty()) return;
        future.push_back(current);
        current = past.back();
        past.pop_back();
    }
    void Redo() {
        if (future.empty()) return;
        EndRun();
        past.push_back(current);
        current = future.back();
        future.pop_back();
    }
};

class UndoHistoryTest : public ::testing::TestWithParam<TextKind> {
protected:
    PoolScope pool;
    TestBuffer editor;
    TextsSeen seen;
    std::mt19937 random{20270103};

    unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n)(random); }

    std::string RandomBytes(unsigned n) {
        static const std::string kAlphabet =
            GetParam() == TextKind::Linux ? "aab \t\n\xC3\xA4" : "aab \t\r\n\x81";
        std::string bytes;
        for (unsigned i = 0; i < n; ++i)
            bytes.push_back(kAlphabet[Below(static_cast<unsigned>(kAlphabet.size()) - 1)]);
        return bytes;
    }
    void Select(unsigned from, unsigned to, bool atStart) {
        const unsigned before = editor.curPtr;
        editor.SetSelect(from, to, atStart);
        if (editor.curPtr != before) seen.EndRun();
    }
    void Recorded() { seen.Changed(editor.Text()); }
    void Deleted(const std::string& before) {
        if (editor.Text() != before) Recorded();
    }
    void Type(const std::string& bytes) {
        ASSERT_TRUE(editor.Type(bytes));
        Recorded();
    }
    void OwnStep() {
        editor.NewUndoStep();
        if (!seen.inGroup) seen.stepOpen = false;
    }
    // Every 'a' after the cursor becomes "xy", as one step.
    void ReplaceAll() {
        if (editor.bufLen == 0) return;
        Select(editor.curPtr == 0 ? editor.bufLen : 0, editor.curPtr == 0 ? editor.bufLen : 0, false);
        editor.BeginUndoGroup();
        seen.inGroup = true;
        seen.stepOpen = false;
        for (std::size_t at = editor.Text().find('a', editor.curPtr); at != std::string::npos;
             at = editor.Text().find('a', editor.curPtr)) {
            Select(static_cast<unsigned>(at), static_cast<unsigned>(at) + 1, false);
            Type("xy");
        }
        editor.EndUndoGroup();
        seen.inGroup = false;
        seen.stepOpen = false;
    }

    void Step() {
        const unsigned len = editor.bufLen;
        const std::string before = editor.Text();
        const unsigned pick = Below(99);
        if (pick < 25 && len < 4000) {
            Type(RandomBytes(1 + Below(1)));
        } else if (pick < 35) {
            editor.DeleteRange(editor.PrevChar(editor.curPtr), editor.curPtr, true);
            Deleted(before);
        } else if (pick < 42) {
            editor.DeleteRange(editor.curPtr, editor.NextChar(editor.curPtr), true);
            Deleted(before);
        } else if (pick < 46) {
            editor.DeleteRange(editor.LineStart(editor.curPtr), editor.NextLine(editor.curPtr), false);
            Deleted(before);
        } else if (pick < 51 && len < 4000) {
            // A paste: 'P' never stands in the text, so it always changes it.
            OwnStep();
            Type("P" + RandomBytes(Below(60)));
            OwnStep();
        } else if (pick < 55) {
            // A block cut.
            OwnStep();
            editor.DeleteSelect();
            Deleted(before);
            OwnStep();
        } else if (pick < 58) {
            ReplaceAll();
        } else if (pick < 70) {
            unsigned s = Below(len), e = Below(len);
            if (s > e) std::swap(s, e);
            Select(s, Below(3) == 0 ? e : s, Below(1) == 0);
        } else if (pick < 87) {
            const bool recordInText = editor.delCount != 0 || editor.insCount != 0;
            editor.Undo();
            seen.Undo(recordInText);
        } else {
            editor.Redo();
            seen.Redo();
        }
    }
};

TEST_P(UndoHistoryTest, RandomEditsUndoAndRedoThroughTheTextsSeen) {
    if (GetParam() == TextKind::Linux) {
        ASSERT_TRUE(editor.SetKind(TextKind::Linux, true));
    }
    const std::string loaded = GetParam() == TextKind::Linux ? "Zeile a\nzwei\n" : "Zeile a\r\nzwei\r\n";
    ASSERT_TRUE(editor.Load(loaded));
    seen.current = loaded;
    for (int step = 0; step < 5000; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        Step();
        ASSERT_EQ(editor.Text(), seen.current);
        ASSERT_LE(editor.curPtr, editor.bufLen);
        ASSERT_EQ(editor.CanRedo(), !seen.future.empty());
        ASSERT_EQ(editor.curPos.y, editor.LineOf(editor.curPtr));
    }
    // All the way back is the text as loaded, all the way forward the text as left.
    const std::string left = editor.Text();
    while (editor.CanUndo())
        editor.Undo();
    EXPECT_EQ(editor.Text(), loaded);
    while (editor.CanRedo())
        editor.Redo();
    EXPECT_EQ(editor.Text(), left);
    // Loading forgets every step.
    ASSERT_TRUE(editor.Load(loaded));
    EXPECT_FALSE(editor.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoHistoryTest, ::testing::Values(TextKind::Dos, TextKind::Linux));

TEST(UndoHistoryLimit, TheOldestStepsGoFirstWithOneNote) {
    UndoHistory history;
    const std::string mebibyte(1u << 20, 'x');
    for (unsigned i = 0; i < 40; ++i) {
        history.Record(i, "", mebibyte, i, i + 1);
        history.EndRun();
    }
    EXPECT_TRUE(history.TakeDroppedNote());
    EXPECT_FALSE(history.TakeDroppedNote());
    unsigned steps = 0;
    UndoStep newest = history.TakeUndo();
    EXPECT_EQ(newest.runs.front().at, 39u);
    for (steps = 1; history.CanUndo(); ++steps)
        history.TakeUndo();
    EXPECT_GE(steps, 30u);
    EXPECT_LE(steps, 32u);
}

TEST(UndoHistoryLimit, AChangeLargerThanTheLimitIsNotKeptButTheFirstUndoStillTakesItBack) {
    PoolScope pool;
    DialogRecorder dialogs;
    TestBuffer editor;
    ASSERT_TRUE(editor.SetKind(TextKind::Linux, true));
    ASSERT_TRUE(editor.Load("vorher\n"));
    editor.MoveTo(3);
    ASSERT_TRUE(editor.Type("ab"));
    editor.MoveTo(0);
    const std::string big(UndoHistory::Limit + 1, 'z');
    ASSERT_TRUE(editor.Type(big));
    EXPECT_TRUE(editor.TakeUndoDroppedNote());
    // The text's own record still holds it: the first Ctrl-Z takes it back.
    editor.Undo();
    EXPECT_EQ(editor.Text(), "vorabher\n");
    // What came before it is gone with it, and nothing is there to redo.
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_FALSE(editor.TakeUndoDroppedNote());
}

} // namespace
