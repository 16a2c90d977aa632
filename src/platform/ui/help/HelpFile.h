#pragma once
// The help file: topics of CP437 lines with cross-references, found by help context; the reader
// checks every byte it is given, and the writer builds the same format for the help compiler.
//
// Layout, all numbers little-endian:
//   header  "VLMHELP\x1A", u16 version (1), u16 topic count, u16 index count
//   index   per entry: u16 context, u16 topic number; contexts strictly ascending
//   topics  one after another, each: u16 title length + bytes, u16 line count, per line
//           u16 length + bytes, u16 cross-reference count, per reference u16 line, u16 column,
//           u16 length, u16 target context (the span lies inside its line)
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// A marked span of a topic's line that leads to the topic of another context.
struct THelpCrossRef {
    int line = 0;             ///< line of the topic, from 0
    int column = 0;           ///< first byte of the span in that line
    int length = 0;           ///< bytes of the span, at least 1
    std::uint16_t target = 0; ///< the help context it leads to
    /// Same span and target.
    bool operator==(const THelpCrossRef&) const = default;
};

/// One page of help: a title, lines of CP437 text and the cross-references on them.
struct THelpTopic {
    std::string title;                    ///< CP437
    std::vector<std::string> lines;       ///< CP437, no line ends
    std::vector<THelpCrossRef> crossRefs; ///< in reading order (line, then column)
    /// Same title, lines and references.
    bool operator==(const THelpTopic&) const = default;
};

/// What went wrong when a help file was read.
enum class HelpFileError {
    None,     ///< the file was read completely
    NotFound, ///< no file of that name, or it cannot be opened or read
    TooLarge, ///< larger than any help file the reader accepts
    Damaged,  ///< wrong magic, a count or length beyond the data, or a reference outside its line
    Version,  ///< a format version this reader does not know
};

/// The format version the writer produces and the reader accepts.
constexpr std::uint16_t HelpFileVersion = 1;
/// Files above this size are refused rather than read into memory.
constexpr std::size_t MaxHelpFileSize = 4 * 1024 * 1024;

/// A help file read into memory; GetTopic finds the topic of a help context.
class THelpFile {
public:
    /// An empty help file (no topics, no error).
    THelpFile() = default;

    /// Reads the file at dosPath; any earlier content is dropped. Returns the error, also kept in Error().
    HelpFileError Open(std::string_view dosPath);
    /// Reads a help file from bytes; a failure leaves no topics.
    HelpFileError Load(std::string_view bytes);
    /// The error of the last Open or Load.
    HelpFileError Error() const { return error_; }
    /// The topic of context, or none when the file has no topic for it.
    const THelpTopic* GetTopic(std::uint16_t context) const;
    /// The contexts that have a topic, ascending.
    std::vector<std::uint16_t> Contexts() const;

private:
    std::vector<THelpTopic> topics_;
    std::map<std::uint16_t, std::size_t> index_;
    HelpFileError error_ = HelpFileError::None;
};

/// The bytes of a help file with topics and an index from contexts to topic numbers (positions in
/// topics). Throws std::invalid_argument for an index entry without its topic, a length or count
/// that the format cannot hold, or a cross-reference outside its line.
std::string WriteHelpFile(const std::vector<THelpTopic>& topics,
                          const std::map<std::uint16_t, std::size_t>& index);
