/*
 * Turns the bytes of a help file into topics and a context index, and writes the same layout back.
 * Open collects the file in memory and hands it to Load, which checks the header, then the index,
 * then the topics through a Reader that refuses to run past the end. GetTopic and Contexts answer
 * from the loaded result. WriteHelpFile applies matching range checks, but reports a violation by
 * throwing instead of by an error code.
 */
#include "platform/ui/help/HelpFile.h"

#include <stdexcept>

#include "platform/dos/DosFile.h"

namespace {

constexpr std::string_view Magic{"VLMHELP\x1A", 8};

// Reads little-endian fields from a byte range; every read checks what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U16(std::uint16_t& value) {
        // pos_ never passes bytes_.size(), so this unsigned subtraction cannot wrap. Comparing
        // what is left, not pos_ + count, also avoids an overflowing sum.
        if (bytes_.size() - pos_ < 2) return false;
        value = static_cast<std::uint16_t>(Byte(pos_) | (Byte(pos_ + 1) << 8));
        pos_ += 2;
        return true;
    }
    bool Bytes(std::size_t count, std::string& out) {
        if (bytes_.size() - pos_ < count) return false;
        out.assign(bytes_.substr(pos_, count));
        pos_ += count;
        return true;
    }
    bool Text(std::string& out) {
        std::uint16_t length = 0;
        return U16(length) && Bytes(length, out);
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    unsigned Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Reads one topic in file order and stops at the first field that fails. topic may then be half
// filled, so the caller has to discard it.
bool ReadTopic(Reader& in, THelpTopic& topic) {
    std::uint16_t lineCount = 0;
    if (!in.Text(topic.title) || !in.U16(lineCount)) return false;
    topic.lines.resize(lineCount);
    for (std::string& line : topic.lines)
        if (!in.Text(line)) return false;
    std::uint16_t refCount = 0;
    if (!in.U16(refCount)) return false;
    for (std::uint16_t i = 0; i < refCount; ++i) {
        std::uint16_t line = 0, column = 0, length = 0, target = 0;
        if (!in.U16(line) || !in.U16(column) || !in.U16(length) || !in.U16(target)) return false;
        // line is tested first because it indexes topic.lines. The sum is computed as int, so two
        // large 16-bit values do not wrap: column 65535 with length 2 gives 65537 and is refused.
        if (line >= lineCount || length == 0 || column + length > topic.lines[line].size()) return false;
        topic.crossRefs.push_back({line, column, length, target});
    }
    return true;
}

// Appends the low byte first, so 0x1234 becomes 34 12. A value above 0xFFFF throws rather than
// being cut, since a shortened count would misplace everything after it; what names the field in
// the message.
void PutU16(std::string& out, std::size_t value, const char* what) {
    if (value > 0xFFFF) throw std::invalid_argument(std::string(what) + " does not fit the help file");
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutText(std::string& out, std::string_view text) {
    PutU16(out, text.size(), "a line");
    out += text;
}

} // namespace

HelpFileError THelpFile::Open(std::string_view dosPath) {
    // Dropped before the file is touched, so a failed open or read cannot leave the previous
    // file's topics behind.
    topics_.clear();
    index_.clear();
    dos::DosFile file;
    if (file.Open(dosPath, dos::OpenMode::Read) != 0) return error_ = HelpFileError::NotFound;
    std::string bytes;
    char chunk[8192];
    for (;;) {
        std::size_t got = 0;
        if (file.Read(chunk, sizeof chunk, got) != 0) return error_ = HelpFileError::NotFound;
        if (got == 0) break;
        // Tested before appending, so bytes never grows beyond the limit even if the file is far
        // larger.
        if (bytes.size() + got > MaxHelpFileSize) return error_ = HelpFileError::TooLarge;
        bytes.append(chunk, got);
    }
    return Load(bytes);
}

// Parses into local containers and moves them into the members only after the last check, so each
// error return leaves the object without topics.
HelpFileError THelpFile::Load(std::string_view bytes) {
    topics_.clear();
    index_.clear();
    if (bytes.size() > MaxHelpFileSize) return error_ = HelpFileError::TooLarge;
    // substr shortens itself for input smaller than the magic, which then compares unequal. Past
    // this line the input is long enough for the substr below.
    if (bytes.substr(0, Magic.size()) != Magic) return error_ = HelpFileError::Damaged;
    Reader in(bytes.substr(Magic.size()));
    std::uint16_t version = 0, topicCount = 0, indexCount = 0;
    if (!in.U16(version)) return error_ = HelpFileError::Damaged;
    if (version != HelpFileVersion) return error_ = HelpFileError::Version;
    if (!in.U16(topicCount) || !in.U16(indexCount)) return error_ = HelpFileError::Damaged;
    std::map<std::uint16_t, std::size_t> index;
    // An int starting at -1 lets context 0 be the first entry. Contexts 0, 5, 5 fail at the third
    // entry, as duplicates are not ascending.
    int lastContext = -1;
    for (std::uint16_t i = 0; i < indexCount; ++i) {
        std::uint16_t context = 0, topic = 0;
        if (!in.U16(context) || !in.U16(topic) || context <= lastContext || topic >= topicCount)
            return error_ = HelpFileError::Damaged;
        lastContext = context;
        index[context] = topic;
    }
    std::vector<THelpTopic> topics(topicCount);
    for (THelpTopic& topic : topics)
        if (!ReadTopic(in, topic)) return error_ = HelpFileError::Damaged;
    // Bytes left over mean that the counts do not describe the data, so they are an error too.
    if (!in.AtEnd()) return error_ = HelpFileError::Damaged;
    topics_ = std::move(topics);
    index_ = std::move(index);
    return error_ = HelpFileError::None;
}

// The pointer leads into topics_ and is valid only until the next Open or Load. The index needs no
// range check here because Load accepted only topic numbers below the topic count.
const THelpTopic* THelpFile::GetTopic(std::uint16_t context) const {
    auto found = index_.find(context);
    return found == index_.end() ? nullptr : &topics_[found->second];
}

std::vector<std::uint16_t> THelpFile::Contexts() const {
    std::vector<std::uint16_t> contexts;
    for (const auto& entry : index_)
        contexts.push_back(entry.first);
    return contexts;
}

std::string WriteHelpFile(const std::vector<THelpTopic>& topics,
                          const std::map<std::uint16_t, std::size_t>& index) {
    std::string out(Magic);
    PutU16(out, HelpFileVersion, "the version");
    PutU16(out, topics.size(), "the number of topics");
    PutU16(out, index.size(), "the number of contexts");
    // The map iterates in ascending context order without duplicates, which is the order Load
    // insists on.
    for (const auto& [context, topic] : index) {
        if (topic >= topics.size()) throw std::invalid_argument("an index entry names no topic");
        PutU16(out, context, "a context");
        PutU16(out, topic, "a topic number");
    }
    for (const THelpTopic& topic : topics) {
        PutText(out, topic.title);
        PutU16(out, topic.lines.size(), "the number of lines");
        for (const std::string& line : topic.lines)
            PutText(out, line);
        PutU16(out, topic.crossRefs.size(), "the number of cross-references");
        for (const THelpCrossRef& ref : topic.crossRefs) {
            // Negative values are ruled out before the casts to unsigned types, where they would
            // turn into huge numbers.
            if (ref.line < 0 || static_cast<std::size_t>(ref.line) >= topic.lines.size() || ref.column < 0 ||
                ref.length <= 0 ||
                static_cast<std::size_t>(ref.column + ref.length) >
                    topic.lines[static_cast<std::size_t>(ref.line)].size())
                throw std::invalid_argument("a cross-reference lies outside its line");
            PutU16(out, static_cast<std::size_t>(ref.line), "a line number");
            PutU16(out, static_cast<std::size_t>(ref.column), "a column");
            PutU16(out, static_cast<std::size_t>(ref.length), "a length");
            PutU16(out, ref.target, "a target");
        }
    }
    return out;
}
