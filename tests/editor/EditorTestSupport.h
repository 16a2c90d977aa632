#pragma once
// Editor texts without a view: a pool for the test's lifetime and a buffer that records screen work.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditPool.h"
#include "editor/EditorDialog.h"
#include "editor/GapBuffer.h"
#include "platform/ui/core/Commands.h"

namespace editor_testing {

/// Makes the editors' pool for one test and releases it afterwards.
class PoolScope {
public:
    explicit PoolScope(std::size_t size = 4u << 20) { InitEditorPool(size); }
    ~PoolScope() { DoneEditorPool(); }
    PoolScope(const PoolScope&) = delete;
    PoolScope& operator=(const PoolScope&) = delete;
};

/// Records every request to EditorDialog while it lives and answers with `answer`.
class DialogRecorder {
public:
    struct Request {
        int dialog;
        std::string fileName; ///< for the codes that pass one (the first of the names they pass)
    };
    explicit DialogRecorder(std::uint16_t answer = cmCancel) : saved_(EditorDialog) {
        current = this;
        answer_ = answer;
        EditorDialog = [](int dialog, void* info) -> std::uint16_t {
            std::string name;
            const bool named = (dialog >= edReadError && dialog <= edSaveAs) || dialog == edChangedOutside ||
                               dialog == edSaveCopyNewer || dialog == edSaveCopyKept ||
                               dialog == edBackupMissing || dialog == edOpenedElsewhere ||
                               dialog == edRecoveryCopy || dialog == edReloadChanged ||
                               dialog == edSaveWithoutBackup;
            if (named && info != nullptr) name = *static_cast<std::string*>(info);
            current->requests.push_back({dialog, name});
            return current->answer_;
        };
    }
    ~DialogRecorder() {
        EditorDialog = saved_;
        current = nullptr;
    }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    std::vector<Request> requests;

private:
    static inline DialogRecorder* current = nullptr;
    TEditorDialog saved_;
    std::uint16_t answer_ = cmCancel;
};

/// A GapBuffer with a view size of its own that collects the screen work it is asked for.
class TestBuffer : public GapBuffer {
public:
    int width = 80;
    int height = 25;
    bool clipboard = false;
    std::uint8_t doneFlags = 0; ///< every flag DoUpdate found pending since the last Reset
    int updates = 0;            ///< DoUpdate calls with work pending

    bool IsClipboard() const override { return clipboard; }
    int ViewWidth() const override { return width; }
    int ViewHeight() const override { return height; }

    /// Forgets the screen work seen so far.
    void ResetUpdates() {
        doneFlags = 0;
        updates = 0;
    }
    /// Makes bytes the whole text the way loading a file does: all of it behind the gap, cursor at 0.
    bool Load(std::string_view bytes) {
        SetBufLen(0);
        if (!SetBufSize(static_cast<unsigned>(bytes.size()))) return false;
        if (!bytes.empty()) std::memcpy(buffer + bufSize - bytes.size(), bytes.data(), bytes.size());
        SetBufLen(static_cast<unsigned>(bytes.size()));
        return true;
    }
    /// Puts the cursor at p with nothing selected.
    void MoveTo(unsigned p) { SetSelect(p, p, false); }
    /// The whole text.
    std::string Text() const {
        std::string text;
        for (unsigned p = 0; p < bufLen; ++p)
            text.push_back(static_cast<char>(BufChar(p)));
        return text;
    }
    /// The selected bytes.
    std::string Selected() const { return Text().substr(selStart, selEnd - selStart); }
    /// Types text at the cursor, replacing the selection.
    bool Type(std::string_view text) {
        return InsertText(reinterpret_cast<const std::uint8_t*>(text.data()),
                          static_cast<unsigned>(text.size()), false);
    }

protected:
    void DoUpdate() override {
        if (updateFlags != 0) ++updates;
        doneFlags |= updateFlags;
        GapBuffer::DoUpdate();
    }
};

} // namespace editor_testing
