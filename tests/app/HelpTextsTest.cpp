// The help file tells the truth about itself: every topic can be found from the contents.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/ui/help/HelpFile.h"

namespace {

const std::filesystem::path BuiltHelpFile = std::filesystem::path(VELUMAR_BINARY_DIR) / "VLMHELP.HLP";

// The topic that lists the others.
constexpr std::uint16_t contentsTopic = 1;

TEST(HelpTexts, EveryTopicIsReachableByCrossReferencesFromTheContents) {
    THelpFile file;
    ASSERT_EQ(file.Open(BuiltHelpFile.string()), HelpFileError::None);
    std::set<std::uint16_t> reached{contentsTopic};
    std::vector<std::uint16_t> toVisit{contentsTopic};
    while (!toVisit.empty()) {
        const THelpTopic* topic = file.GetTopic(toVisit.back());
        toVisit.pop_back();
        ASSERT_NE(topic, nullptr);
        for (const THelpCrossRef& ref : topic->crossRefs)
            if (reached.insert(ref.target).second) toVisit.push_back(ref.target);
    }
    for (std::uint16_t context : file.Contexts())
        EXPECT_TRUE(reached.contains(context)) << "topic " << context << " cannot be reached";
}

} // namespace
