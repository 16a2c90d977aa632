// vlmhelpc: compiles the help source (UTF-8 text) into the program's CP437 help file.
//
//   vlmhelpc OUTPUT SOURCE...
//
// Source markup, line by line:
//   # ...                         a comment (only at the start of a line)
//   .topic 12,13 Title            starts a topic for one or more help contexts
//   any other line                a line of the current topic; {text:45} marks "text" as a
//                                 cross-reference to context 45, "{{" stands for "{"
// Blank lines at the end of a topic are dropped. The output is replaced only when the whole
// source compiled, so a failed build never leaves a damaged help file behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/Cp437.h"
#include "platform/ui/help/HelpFile.h"

namespace {

// Widest line the help window shows without scrolling sideways.
constexpr std::size_t MaxColumns = 62;

// Thrown for faulty source and for files that cannot be read or written. main catches it as
// std::exception, prints its text and returns 1, so the message must already name the place.
struct CompileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A cross-reference whose target cannot be checked yet, because the topic may follow later or in
// another file. where keeps path and line for the message, since where_ has moved on by then.
struct PendingRef {
    std::string where;
    std::uint16_t target;
};

// Gathers topics, context index and references over all AddFile calls; Finish comes after the last
// one and returns the bytes of the help file. Errors leave by exception from the middle of a step,
// with a topic perhaps half entered, so a Compiler that has thrown is not to be used further.
class Compiler {
public:
    void AddFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw CompileError(path.string() + ": cannot be read");
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            // getline removes only the LF. The CR of a CR LF ending would otherwise reach ToCp437,
            // which refuses control characters.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            where_ = path.string() + ":" + std::to_string(lineNo);
            AddLine(line);
        }
        // A topic ends with its file: the next file has to open its own before any text.
        EndTopic();
    }

    std::string Finish() {
        // Only now is index_ complete, so references forward or into a later file pass. The first
        // one without a topic stops the run.
        for (const PendingRef& ref : refs_)
            if (!index_.contains(ref.target))
                throw CompileError(ref.where + ": cross-reference to context " + std::to_string(ref.target) +
                                   ", which has no topic");
        return WriteHelpFile(topics_, index_);
    }

private:
    void Fail(const std::string& message) const { throw CompileError(where_ + ": " + message); }

    // Finds lost characters by counting question marks before and after the conversion: "Wer?" has
    // one on both sides and passes, while a character that turned into '?' makes the counts
    // differ.
    std::string ToCp437(const std::string& utf8) const {
        std::string cp437 = text::HostToCp437(utf8);
        std::size_t marks = 0, given = 0;
        for (char c : cp437)
            marks += c == '?';
        for (char c : utf8)
            given += c == '?';
        if (marks != given) Fail("a character that code page 437 lacks");
        // The cast matters where char is signed: a code such as 0x81 (ü) would be negative there
        // and pass for a control character.
        for (char c : cp437)
            if (static_cast<std::uint8_t>(c) < 0x20) Fail("a control character (tabs are not allowed)");
        return cp437;
    }

    // Checking for digits first keeps out the signs and spaces that stoul accepts, and five digits
    // at most cannot overflow it. 65535 is the highest context taken; 65536 to 99999 fail on the
    // second test.
    static std::uint16_t Context(const std::string& text, const Compiler& self) {
        if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
            self.Fail("'" + text + "' is no help context");
        unsigned long value = std::stoul(text);
        if (value > 0xFFFF) self.Fail("help context " + text + " is too large");
        return static_cast<std::uint16_t>(value);
    }

    void AddLine(const std::string& line) {
        if (line.starts_with("#")) return;
        if (line.starts_with(".topic")) {
            StartTopic(line.substr(6));
            return;
        }
        // Blank lines may stand before a topic. Fail always throws, so AddText runs only with a
        // topic open and can rely on topics_.back().
        if (!open_) {
            if (line.find_first_not_of(' ') == std::string::npos) return;
            Fail("text before the first .topic");
        }
        AddText(line);
    }

    void StartTopic(const std::string& rest) {
        EndTopic();
        std::istringstream words(rest);
        std::string contexts;
        words >> contexts;
        std::string title;
        std::getline(words, title);
        // If the title is missing or all spaces, find_first_not_of gives npos and erase clears the
        // whole string, which the next test reports.
        title.erase(0, title.find_first_not_of(' '));
        if (title.empty()) Fail(".topic needs help contexts and a title");
        THelpTopic topic;
        topic.title = ToCp437(title);
        if (topic.title.size() > MaxColumns) Fail("title wider than the help window");
        // The index the topic will have after the push_back below. With ".topic 12,13 Title" both
        // 12 and 13 are entered under it.
        std::size_t number = topics_.size();
        std::stringstream list(contexts);
        std::string item;
        while (std::getline(list, item, ',')) {
            std::uint16_t context = Context(item, *this);
            // emplace leaves an existing entry alone and reports false, so a context given twice
            // is caught within one list as well as across files.
            if (!index_.emplace(context, number).second)
                Fail("help context " + item + " already has a topic");
        }
        topics_.push_back(std::move(topic));
        open_ = true;
    }

    // Does nothing when no topic is open, so both StartTopic and AddFile may call it freely. Blank
    // lines inside the topic stay.
    void EndTopic() {
        if (!open_) return;
        THelpTopic& topic = topics_.back();
        while (!topic.lines.empty() && topic.lines.back().find_first_not_of(' ') == std::string::npos)
            topic.lines.pop_back();
        open_ = false;
    }

    // Builds the line as shown, without markup, while i runs through the source. "Siehe
    // {Datei:45}." becomes "Siehe Datei." with a reference at column 6, length 5, to context 45.
    // Text is CP437, one byte per character, so size() is also the column.
    void AddText(const std::string& line) {
        THelpTopic& topic = topics_.back();
        std::string text;
        std::size_t i = 0;
        while (i < line.size()) {
            // Has to come before the test for a single '{', or the pair would be read as the start
            // of a cross-reference.
            if (line.compare(i, 2, "{{") == 0) {
                text += '{';
                i += 2;
                continue;
            }
            if (line[i] != '{') {
                std::size_t next = line.find('{', i);
                if (next == std::string::npos) next = line.size();
                text += ToCp437(line.substr(i, next - i));
                i = next;
                continue;
            }
            std::size_t close = line.find('}', i);
            if (close == std::string::npos) Fail("'{' without its '}'");
            std::string inner = line.substr(i + 1, close - i - 1);
            // The last colon separates the context, so the shown text may contain colons itself.
            // Position 0 would mean a reference with nothing to show.
            std::size_t colon = inner.rfind(':');
            if (colon == std::string::npos || colon == 0) Fail("a cross-reference is written {text:context}");
            std::string shown = ToCp437(inner.substr(0, colon));
            std::uint16_t target = Context(inner.substr(colon + 1), *this);
            // The line is appended only at the end of AddText, so lines.size() is already its
            // index, counted from 0.
            topic.crossRefs.push_back({static_cast<int>(topic.lines.size()), static_cast<int>(text.size()),
                                       static_cast<int>(shown.size()), target});
            refs_.push_back({where_, target});
            text += shown;
            i = close + 1;
        }
        // Done before the width test, so spaces at the end never make a line too wide.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.size() > MaxColumns)
            Fail("line wider than the help window (" + std::to_string(MaxColumns) + ")");
        topic.lines.push_back(std::move(text));
    }

    std::vector<THelpTopic> topics_;
    std::map<std::uint16_t, std::size_t> index_;
    std::vector<PendingRef> refs_;
    std::string where_;
    bool open_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: vlmhelpc OUTPUT SOURCE...\n";
        return 2;
    }
    try {
        Compiler compiler;
        for (int i = 2; i < argc; ++i)
            compiler.AddFile(argv[i]);
        std::string bytes = compiler.Finish();
        std::filesystem::path output = argv[1];
        // Lies beside OUTPUT, so the rename stays within one folder and the old file remains until
        // the new one is fully written.
        std::filesystem::path temporary = output;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Closing flushes what is still buffered; a full disk may show only here, so the
            // stream is tested afterwards.
            out.close();
            if (!out) throw CompileError(temporary.string() + ": cannot be written");
        }
        std::filesystem::rename(temporary, output);
    } catch (const std::exception& error) {
        std::cerr << "vlmhelpc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
