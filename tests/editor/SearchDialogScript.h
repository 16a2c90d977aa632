#pragma once
// A stand-in for the program's dialogs: answers the editors' requests from a script and fills the find,
// replace and go-to records as a user would.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/SearchData.h"
#include "platform/ui/core/Commands.h"

namespace editor_testing {

/// While it lives, EditorDialog answers from its script: every request takes the next step, which must
/// be for the same dialog code. It restores the hook, FindStr, ReplaceStr and EditorFlags when it ends.
class ScriptedDialogs {
public:
    /// What the editor passed with one request.
    struct Request {
        int dialog;
        std::string first;         ///< the search text, or the line text of edGotoLine
        std::string second;        ///< the replacement text, or the column text of edGotoLine
        std::uint16_t options = 0; ///< the options of edFind and edReplace
        std::uintptr_t value = 0;  ///< the argument itself (edReplacePrompt: row << 16 | column)
    };

    ScriptedDialogs()
        : savedHook_(EditorDialog), savedFind_(FindStr), savedReplace_(ReplaceStr), savedFlags_(EditorFlags) {
        current_ = this;
        EditorDialog = [](int dialog, void* info) { return current_->Answer(dialog, info); };
    }
    ~ScriptedDialogs() {
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted answers were never asked for";
        EditorDialog = savedHook_;
        FindStr = savedFind_;
        ReplaceStr = savedReplace_;
        EditorFlags = savedFlags_;
        current_ = nullptr;
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    /// The Find dialog closes with answer after the user entered text and options.
    ScriptedDialogs& Find(std::string_view text, std::uint16_t options, std::uint16_t answer = cmOK) {
        steps_.push_back({edFind, answer, std::string(text), {}, options});
        return *this;
    }
    /// The Replace dialog closes with answer after the user entered both texts and options.
    ScriptedDialogs& Replace(std::string_view find, std::string_view replace, std::uint16_t options,
                             std::uint16_t answer = cmOK) {
        steps_.push_back({edReplace, answer, std::string(find), std::string(replace), options});
        return *this;
    }
    /// The go-to dialog closes with answer after the user entered line and column.
    ScriptedDialogs& Goto(std::string_view line, std::string_view column, std::uint16_t answer = cmOK) {
        steps_.push_back({edGotoLine, answer, std::string(line), std::string(column), 0});
        return *this;
    }
    /// A message or question (or a dialog whose record stays as it is) answered with answer.
    ScriptedDialogs& Reply(int dialog, std::uint16_t answer) {
        steps_.push_back({dialog, answer, {}, {}, 0, false});
        return *this;
    }

    /// The dialog codes requested so far.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Request& request : requests)
            codes.push_back(request.dialog);
        return codes;
    }

    std::vector<Request> requests; ///< every request, in order

private:
    struct Step {
        int dialog;
        std::uint16_t answer;
        std::string first;
        std::string second;
        std::uint16_t options;
        bool fills = true;
    };

    std::uint16_t Answer(int dialog, void* info) {
        Request request{dialog, {}, {}, 0, reinterpret_cast<std::uintptr_t>(info)};
        if (dialog == edFind) {
            auto* data = static_cast<TFindData*>(info);
            request.first = FieldText(data->find);
            request.options = data->options;
        } else if (dialog == edReplace) {
            auto* data = static_cast<TReplaceData*>(info);
            request.first = FieldText(data->find);
            request.second = FieldText(data->replace);
            request.options = data->options;
        } else if (dialog == edGotoLine) {
            auto* data = static_cast<TGotoData*>(info);
            request.first = FieldText(data->lineText);
            request.second = FieldText(data->columnText);
        }
        requests.push_back(request);
        if (steps_.empty() || steps_.front().dialog != dialog) {
            ADD_FAILURE() << "unexpected request " << dialog;
            return cmCancel;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        // Filled even for a cancelling answer: the editor must not take a cancelled record.
        if (step.fills && dialog == edFind) {
            auto* data = static_cast<TFindData*>(info);
            SetFieldText(data->find, step.first);
            data->options = step.options;
        } else if (step.fills && dialog == edReplace) {
            auto* data = static_cast<TReplaceData*>(info);
            SetFieldText(data->find, step.first);
            SetFieldText(data->replace, step.second);
            data->options = step.options;
        } else if (step.fills && dialog == edGotoLine) {
            auto* data = static_cast<TGotoData*>(info);
            SetFieldText(data->lineText, step.first);
            SetFieldText(data->columnText, step.second);
        }
        return step.answer;
    }

    static inline ScriptedDialogs* current_ = nullptr;
    TEditorDialog savedHook_;
    std::string savedFind_;
    std::string savedReplace_;
    std::uint16_t savedFlags_;
    std::deque<Step> steps_;
};

} // namespace editor_testing
