/*
 * Checks how a failed load is put into words for the user. Damaged bytes, made by cutting or
 * altering a sample file, go through decodeConfiguration(), and the failure it returns is then
 * classified, told in one sentence, told in brief and given with details. The last test fills in a
 * failure by hand, for a file that could not be read at all. The texts are compared whole, so a
 * change of wording has to be made here as well.
 */
#include "persist/LoadFailure.h"
#include "Messages.h"
#include "fixtures/Typical.h"
#include "persist/ConfigFile.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

using test::Bytes;

// If the bytes decode after all, the test is marked failed and an empty failure is returned, so
// reason() is not asked of a success.
LoadFailure failureOf(const Bytes& bytes) {
    auto decoded = decodeConfiguration(bytes);
    EXPECT_FALSE(decoded.ok());
    return decoded.ok() ? LoadFailure{} : std::move(decoded.reason());
}

// The length must not exceed the sample's 1022 bytes, or the end iterator would lie outside the
// file.
Bytes typicalCut(std::size_t length) {
    const Bytes whole = test::typicalFile();
    return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
}

// Line breaks go between the texts and not after the last one, and no texts give an empty string.
std::string lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : "\n") + text;
    return out;
}

TEST(LoadFailureTest, EachKindOfDamageIsToldInOneSentence) {
    Bytes twisted = test::typicalFile();
    // Index 310 counts from 0; the messages count from 1 and so name byte 311.
    twisted[310] = 'X'; // the monitor's tag
    const Bytes notes = {'C', 'a', 'l', 'l', ' ', 'b', 'a', 'c', 'k', '.', '\r', '\n'};
    struct Case {
        const char* name;
        Bytes bytes;
        LoadProblem problem;
        std::string sentence, brief;
    };
    const Case cases[] = {
        {"cut inside a field", typicalCut(812), LoadProblem::EndsEarly,
         "ANDERSON.CFG is not a complete Quorvane configuration: it ends early (at byte 812 of "
         "812). Your current work is unchanged.",
         "not a complete configuration (it ends early at byte 812)"},
        {"cut inside the first class name", typicalCut(3), LoadProblem::EndsEarly,
         "ANDERSON.CFG is not a complete Quorvane configuration: it ends early (at byte 3 of 3). "
         "Your current work is unchanged.",
         "not a complete configuration (it ends early at byte 3)"},
        {"empty",
         {},
         LoadProblem::Empty,
         "ANDERSON.CFG is not a Quorvane configuration: it is empty. Your current work is "
         "unchanged.",
         "not a configuration (it is empty)"},
        {"some other file", notes, LoadProblem::NotAConfiguration,
         "ANDERSON.CFG is not a Quorvane configuration at all: its first bytes are wrong. Your "
         "current work is unchanged.",
         "not a configuration (its first bytes are wrong)"},
        {"damaged inside", twisted, LoadProblem::Damaged,
         "ANDERSON.CFG is a damaged Quorvane configuration: its contents do not read cleanly "
         "(first at byte 311 of 1022). Your current work is unchanged.",
         "a damaged configuration (its contents do not read cleanly from byte 311)"},
    };
    // The same failure goes through all three functions, so class, sentence and short form cannot
    // drift apart. For cut files the total is the length of what is left, hence "812 of 812".
    for (const Case& c : cases) {
        const LoadFailure failure = failureOf(c.bytes);
        EXPECT_EQ(classify(failure), c.problem) << c.name;
        EXPECT_EQ(inPlainWords(failure, "ANDERSON.CFG").sentence, c.sentence) << c.name;
        EXPECT_EQ(briefly(failure), c.brief) << c.name;
    }
}

TEST(LoadFailureTest, DetailsAreTheFirstTwentyMessagesAndHowManyMore) {
    // Three bytes short of the whole file. Three references at the end give 3 x 4 = 12 messages,
    // fewer than 20, so no line about more follows.
    const LoadFailure few = failureOf(typicalCut(1019));
    EXPECT_EQ(inPlainWords(few, "A.CFG").details, lines(test::referenceAtEnd(3)));

    const LoadFailure many = failureOf({});
    // Of 57 messages 20 are shown, which leaves the 37 named in the last line.
    ASSERT_EQ(many.messages.size(), 57u);
    // The first 20 are 4 references with 4 messages each, 16 in all, and then 4 more of another
    // kind.
    std::vector<std::string> first = test::referenceAtEnd(4);
    first.insert(first.end(), 4, test::kEofData);
    EXPECT_EQ(inPlainWords(many, "A.CFG").details, lines(first) + "\n... and 37 more.");
}

TEST(LoadFailureTest, UnreadableFileNamesTheSystemsReason) {
    // Nothing was decoded here: a reason in `unreadable` is enough to make the failure Unreadable.
    LoadFailure failure;
    failure.path = "/home/dealer/ANDERSON.CFG";
    failure.unreadable = "Permission denied";
    EXPECT_EQ(classify(failure), LoadProblem::Unreadable);
    const PlainWords words = inPlainWords(failure, "ANDERSON.CFG");
    EXPECT_EQ(words.sentence, "ANDERSON.CFG could not be read: Permission denied. Your current "
                              "work is unchanged.");
    // The sentence uses the short name passed in, while the details and the short form give the
    // full path from the failure.
    EXPECT_EQ(words.details, "Cannot read /home/dealer/ANDERSON.CFG: Permission denied");
    EXPECT_EQ(briefly(failure), "Cannot read /home/dealer/ANDERSON.CFG: Permission denied");
}

} // namespace
} // namespace zarv
