// The master environment block: the byte-exact edits of SetMasterEnvVar and what a child gets.
#include "platform/dos/EnvBlock.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The bytes of a block holding entries: each ends in a zero byte, one more ends the list.
std::string BlockBytes(const std::vector<std::string>& entries) {
    // {"A=1"} gives five bytes: A, =, 1, the entry's zero and the closing zero. An empty list
    // gives a single zero byte.
    std::string bytes;
    for (const std::string& entry : entries)
        bytes += entry + '\0';
    return bytes + '\0';
}

struct SetCase {
    const char* what;
    std::vector<std::string> before;
    // In bytes, counting every zero, the closing one included.
    std::size_t capacity;
    std::string assignment;
    std::vector<std::string> after;
};

class EnvBlockSet : public testing::TestWithParam<SetCase> {};

TEST_P(EnvBlockSet, EditsTheBytes) {
    const SetCase& c = GetParam();
    dos::EnvBlock block(c.before, c.capacity);
    ASSERT_EQ(block.Bytes(), BlockBytes(c.before));
    block.Set(c.assignment);
    EXPECT_EQ(block.Bytes(), BlockBytes(c.after));
    // End() is the index of the closing zero, where the next entry would start: 4 for {"A=1"}.
    EXPECT_EQ(block.End(), BlockBytes(c.after).size() - 1);
}

const std::string dos = "PATH=C:\\DOS";
const std::string comspec = "COMSPEC=C:\\COMMAND.COM";

// {"A=1", "B=22"} takes 4 + 5 + 1 = 10 bytes, so a new B=22 fits a capacity of 10 but not 9. A
// replacement is counted as the bytes in use, less the old value, plus the whole new entry: 10 - 2
// + 5 = 13, although the result again takes only 10. For the same reason the prompt that moves to
// the end has 80: it is counted as 48 - 4 + 22 = 66, which 64 would refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvBlockSet,
    testing::Values(
        SetCase{"unset prompt is appended",
                {dos, comspec},
                64,
                "PROMPT=[VELUMAR] ",
                {dos, comspec, "PROMPT=[VELUMAR] "}},
        SetCase{"an empty value removes", {dos, "PROMPT=[VELUMAR] ", comspec}, 64, "PROMPT=", {dos, comspec}},
        SetCase{"a set prompt moves to the end",
                {"PROMPT=$P$G", dos, comspec},
                80,
                "PROMPT=[VELUMAR] $P$G",
                {dos, comspec, "PROMPT=[VELUMAR] $P$G"}},
        SetCase{"restored it stays last",
                {dos, comspec, "PROMPT=[VELUMAR] $P$G"},
                64,
                "PROMPT=$P$G",
                {dos, comspec, "PROMPT=$P$G"}},
        SetCase{"an empty entry counts as absent",
                {"PROMPT=", dos},
                64,
                "PROMPT=X",
                {"PROMPT=", dos, "PROMPT=X"}},
        SetCase{"only the name is upper-cased", {}, 64, "prompt=$p$g", {"PROMPT=$p$g"}},
        SetCase{"no name", {dos}, 64, "=x", {dos}}, SetCase{"no equals sign", {dos}, 64, "PROMPT", {dos}},
        SetCase{"removing an absent variable", {"A=1"}, 64, "B=", {"A=1"}},
        SetCase{"a new entry that just fits", {"A=1"}, 10, "B=22", {"A=1", "B=22"}},
        SetCase{"a new entry one byte too long", {"A=1"}, 9, "B=22", {"A=1"}},
        // After removing B=22 the new entry would fit, but only the old value's length is counted.
        SetCase{"a replacement counted without its old name", {"A=1", "B=22"}, 10, "B=33", {"A=1", "B=22"}},
        SetCase{"a replacement at the counted limit", {"A=1", "B=22"}, 13, "B=33", {"A=1", "B=33"}}),
    [](const testing::TestParamInfo<SetCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "no name"
        // becomes no_name. Two descriptions that differ only in other characters would collide.
        std::string name = param.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

TEST(EnvBlock, GetReadsTheFirstEntryOfExactlyThatName) {
    const dos::EnvBlock block({"PROMPT=", "PATHS=x", "PATH=C:\\DOS", "PROMPT=$P$G"}, 64);
    // The empty entry comes first and hides the later PROMPT=$P$G. Set can produce this very
    // order, because it appends behind an empty entry.
    EXPECT_EQ(block.Get("PROMPT"), "");
    EXPECT_EQ(block.Get("PATH"), "C:\\DOS");
    // A name has to match up to its equals sign, so PAT does not find PATH, nor PATH the earlier
    // PATHS. Get also minds case, while Set raises the name it is given.
    EXPECT_EQ(block.Get("PAT"), "");
    EXPECT_EQ(block.Get("path"), "");
}

TEST(EnvBlock, AChildGetsPathInHostFormAndOneEntryPerName) {
    // The D: directory has no host path and drops out of PATH, while the relative one stays
    // relative. Of the two NAME entries the first is passed on, as Get would read it.
    const dos::EnvBlock block({"PATH=C:\\usr\\bin;D:\\DOS;tools\\bin", "NAME=M\x81ller", "NAME=second"}, 128);
    const std::vector<std::string> expected{"PATH=/usr/bin:tools/bin", "NAME=M\xC3\xBCller"};
    EXPECT_EQ(block.ChildEnvironment(), expected);
}

TEST(EnvBlock, FromTheHostInCp437WithRoomToSpare) {
    setenv("VELUMAR_ENV_TEST",
           "\xC3\x9C"
           "bung \xE2\x82\xAC",
           1); // Übung €: the euro has no CP437 form
    setenv("PATH", "/usr/bin::/bin", 1);
    const dos::EnvBlock block = dos::EnvBlock::FromHost();
    // A value loses the euro to a plain '?', unlike a file name, which keeps it in an exact form.
    EXPECT_EQ(block.Get("VELUMAR_ENV_TEST"), "\x9A"
                                             "bung ?");
    EXPECT_EQ(block.Get("PATH"), "C:\\usr\\bin;C:\\bin");
    // Together the three checks fix the capacity as the needed size rounded up to a multiple of
    // 16: a need of 1001 would give 1008, and 1008 would stay.
    EXPECT_EQ(block.Capacity() % 16, 0u);
    EXPECT_GE(block.Capacity(), block.End() + 1 + dos::EnvReserve);
    EXPECT_LT(block.Capacity(), block.End() + 1 + dos::EnvReserve + 16);

    // What the program did not change reaches a child exactly as the host had it.
    const std::vector<std::string> child = block.ChildEnvironment();
    auto has = [&child](const std::string& entry) {
        return std::find(child.begin(), child.end(), entry) != child.end();
    };
    // The block holds only "?" for the euro and has lost the empty PATH element, so neither entry
    // could be rebuilt from the block's own text.
    EXPECT_TRUE(has("VELUMAR_ENV_TEST=\xC3\x9C"
                    "bung \xE2\x82\xAC"));
    EXPECT_TRUE(has("PATH=/usr/bin::/bin"));
    unsetenv("VELUMAR_ENV_TEST");
}

} // namespace
