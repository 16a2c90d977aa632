#include "platform/ui/help/HelpFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/dos/DosPath.h"
#include "support/TempDir.h"

namespace {

// Two topics, the first reached from two contexts, with references both ways.
std::vector<THelpTopic> SampleTopics() {
    THelpTopic editor{"Editor", {"Siehe {Suchen}.", "\x84\x94\x81 Ende"}, {{0, 6, 6, 45}}};
    THelpTopic find{"Suchen",
                    {"Zur\x81"
                     "ck zum Editor"},
                    {{0, 10, 6, 8}}};
    return {editor, find};
}

std::string SampleFile() {
    return WriteHelpFile(SampleTopics(), {{8, 0}, {45, 1}, {62, 0}});
}

// The sample file with bytes at one place replaced.
std::string Patched(std::size_t at, std::string_view bytes) {
    std::string file = SampleFile();
    file.replace(at, bytes.size(), bytes);
    return file;
}

} // namespace

TEST(HelpFile, ReadsWhatTheWriterWrote) {
    THelpFile file;
    ASSERT_EQ(file.Load(SampleFile()), HelpFileError::None);
    EXPECT_EQ(file.Contexts(), (std::vector<std::uint16_t>{8, 45, 62}));
    ASSERT_NE(file.GetTopic(8), nullptr);
    EXPECT_EQ(*file.GetTopic(8), SampleTopics()[0]);
    EXPECT_EQ(file.GetTopic(62), file.GetTopic(8));
    EXPECT_EQ(*file.GetTopic(45), SampleTopics()[1]);
    EXPECT_EQ(file.GetTopic(0), nullptr);
    EXPECT_EQ(file.GetTopic(9), nullptr);
}

TEST(HelpFile, OpensByDosPathIgnoringCase) {
    testing_support::TempDir dir;
    dir.Write("vlmhelp.hlp", SampleFile());
    const std::string folder = dos::ToDosPath(dir.Path().string());
    THelpFile file;
    EXPECT_EQ(file.Open(folder + "\\VLMHELP.HLP"), HelpFileError::None);
    EXPECT_NE(file.GetTopic(45), nullptr);
    EXPECT_EQ(file.Open(folder + "\\FEHLT.HLP"), HelpFileError::NotFound);
    EXPECT_EQ(file.GetTopic(45), nullptr);
}

// Every damaged file is refused as a whole and leaves no topics behind.
TEST(HelpFile, RefusesDamagedFiles) {
    const std::string good = SampleFile();
    // Offsets in the sample: magic 0-7, version 8, counts 10 and 12, index from 14 (4 bytes
    // each), the first topic at 26: title length, title, line count at 34, first line at 36.
    struct Case {
        const char* name;
        std::string bytes;
        HelpFileError error;
    } cases[] = {
        {"empty", "", HelpFileError::Damaged},
        {"wrong magic", Patched(0, "VLMHELQ"), HelpFileError::Damaged},
        {"unknown version", Patched(8, std::string("\x02\x00", 2)), HelpFileError::Version},
        {"cut in the header", good.substr(0, 11), HelpFileError::Damaged},
        {"cut in the index", good.substr(0, 20), HelpFileError::Damaged},
        {"cut in a line", good.substr(0, 40), HelpFileError::Damaged},
        {"cut before the last reference", good.substr(0, good.size() - 1), HelpFileError::Damaged},
        {"bytes after the last topic", good + "x", HelpFileError::Damaged},
        {"index names a missing topic", Patched(16, std::string("\x02\x00", 2)), HelpFileError::Damaged},
        {"contexts out of order", Patched(18, std::string("\x08\x00", 2)), HelpFileError::Damaged},
        {"more topics than there are", Patched(10, std::string("\x03\x00", 2)), HelpFileError::Damaged},
        {"line count beyond the data", Patched(34, std::string("\xFF\xFF", 2)), HelpFileError::Damaged},
        {"line length beyond the data", Patched(36, std::string("\xFF\x7F", 2)), HelpFileError::Damaged},
        {"too large", std::string(MaxHelpFileSize + 1, '\0'), HelpFileError::TooLarge},
    };
    for (const Case& c : cases) {
        THelpFile file;
        ASSERT_EQ(file.Load(good), HelpFileError::None);
        EXPECT_EQ(file.Load(c.bytes), c.error) << c.name;
        EXPECT_EQ(file.Error(), c.error) << c.name;
        EXPECT_TRUE(file.Contexts().empty()) << c.name;
    }
}

// A reference whose span leaves its line, or names a line the topic lacks, is refused by both halves.
TEST(HelpFile, ReferencesStayInsideTheirLine) {
    struct Case {
        const char* name;
        THelpCrossRef ref;
    } cases[] = {
        {"past the line end", {0, 10, 2, 8}},
        {"empty span", {0, 0, 0, 8}},
        {"missing line", {1, 0, 1, 8}},
        {"negative column", {0, -1, 2, 8}},
    };
    for (const Case& c : cases) {
        THelpTopic topic{"T", {"0123456789A"}, {c.ref}};
        EXPECT_THROW(WriteHelpFile({topic}, {{8, 0}}), std::invalid_argument) << c.name;
    }
    // The reader sees the same fault when a file was written by something else.
    THelpTopic topic{"T", {"0123456789A"}, {{0, 9, 2, 8}}};
    std::string bytes = WriteHelpFile({topic}, {{8, 0}});
    bytes[bytes.size() - 4] = 3; // length 3 at column 9 of an 11-byte line
    THelpFile file;
    EXPECT_EQ(file.Load(bytes), HelpFileError::Damaged);
}

TEST(HelpFile, WriterRefusesWhatTheFormatCannotHold) {
    EXPECT_THROW(WriteHelpFile({}, {{8, 0}}), std::invalid_argument);
    THelpTopic wide{"T", {std::string(70000, 'x')}, {}};
    EXPECT_THROW(WriteHelpFile({wide}, {{8, 0}}), std::invalid_argument);
}
