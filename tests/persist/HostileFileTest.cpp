/*
 * Gives the loader things that are not sound configurations: special files, files too large, and
 * byte streams that end inside a collection. The fixture's refusal() loads over a filled record,
 * checks that the load failed as unreadable and left the record alone, and hands back the reason
 * so that a test can compare its wording. Tests that need the size, the position or the messages
 * of a failure call readConfigFile or test::decode instead, which take no existing record.
 */
#include "Describe.h"
#include "Messages.h"
#include "fixtures/Bytes.h"
#include "fixtures/Full.h"
#include "persist/ArchiveFormat.h"
#include "persist/ConfigFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class HostileFileTest : public test::TempFolderTest {
protected:
    // Loads `path` over a configuration with work in it; the work must survive.
    std::string refusal(const fs::path& path) {
        auto record = test::fullConfiguration();
        // The whole record is compared as text before and after, so a load that fails halfway and
        // leaves part of its work behind is caught too.
        const std::string before = test::describe(*record);
        const auto loaded = loadFromFile(*record, path);
        EXPECT_FALSE(loaded.ok()) << path;
        EXPECT_EQ(test::describe(*record), before) << path;
        // EXPECT_FALSE does not end the function, and a load that succeeded has no reason to read.
        // The empty string returned then matches none of the texts the callers expect.
        if (loaded.ok())
            return {};
        EXPECT_EQ(classify(loaded.reason()), LoadProblem::Unreadable) << path;
        return loaded.reason().unreadable;
    }
    // A file of `size` bytes that takes no room on the disk.
    fs::path sparse(const std::string& name, std::uintmax_t size) const {
        const fs::path path = dir_ / name;
        // resize_file only changes a file that exists, so an empty one is written first. The part
        // added by growing it reads as zeros.
        writeBytes(path, {});
        fs::resize_file(path, size);
        return path;
    }
};

// Reading any of these would block for ever or never end.
TEST_F(HostileFileTest, OnlyRegularFilesAreReadAndTheKindOfAnyOtherIsNamed) {
    const fs::path fifo = dir_ / "PIPE.CFG";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socketPath = dir_ / "SOCKET.CFG";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array. The strict comparison leaves room for the closing null, which the
    // copy below includes through its + 1.
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::copy_n(socketPath.c_str(), socketPath.string().size() + 1, address.sun_path);
    // Binding is enough to make the socket's entry in the folder; nothing has to listen or
    // connect.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_directory(dir_ / "FOLDER.CFG");
    fs::create_symlink("/dev/zero", dir_ / "ZERO.CFG");
    // The case for this link expects the FIFO's text, so the kind named is that of the link's
    // target, not of the link.
    fs::create_symlink(fifo, dir_ / "LINK.CFG");

    struct Case {
        fs::path path;
        std::string kind;
    };
    const Case cases[] = {
        {fifo, "it is a FIFO (named pipe), not a regular file"},
        {dir_ / "LINK.CFG", "it is a FIFO (named pipe), not a regular file"},
        {dir_ / "ZERO.CFG", "it is a character device, not a regular file"},
        {dir_ / "FOLDER.CFG", "it is a directory, not a regular file"},
        {socketPath, "it is a socket, not a regular file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.path), c.kind) << c.path;
    ::close(listener);
}

TEST_F(HostileFileTest, FileLargerThanTheFormatCanHoldIsRefusedUnread) {
    const std::uintmax_t limit = archive::kMaxFileSize;
    // Pins the bound at 16 * 1048576 = 16777216, the number spelled out in the message expected
    // below.
    ASSERT_EQ(limit, 16u << 20);
    // 8 << 30 is 2^33, too large for an int, hence the wide type. Its low 32 bits are all zero, so
    // a size narrowed to 32 bits would look like an empty file and pass the bound.
    EXPECT_EQ(refusal(sparse("HUGE.CFG", std::uintmax_t{8} << 30)),
              "it is 8589934592 bytes long, more than a configuration file can be (16777216 "
              "bytes)");
    // One byte over the bound is the smallest size refused.
    EXPECT_THAT(refusal(sparse("JUST.CFG", limit + 1)), HasSubstr("16777217 bytes long"));

    // At the bound the file is read, and found to be no configuration.
    const auto atLimit = readConfigFile(sparse("LIMIT.CFG", limit));
    ASSERT_FALSE(atLimit.ok());
    EXPECT_EQ(classify(atLimit.reason()), LoadProblem::NotAConfiguration);
    EXPECT_EQ(atLimit.reason().size, limit);
}

TEST_F(HostileFileTest, MillionsOfMessagesAreKeptInOrderAndCounted) {
    const auto bytes = test::nestedCollectionsCutShort();
    ASSERT_EQ(bytes.size(), 669u);
    const auto read = readConfigFile(writeFile("NESTED.CFG", bytes));
    ASSERT_FALSE(read.ok());
    const LoadFailure& failure = read.reason();
    EXPECT_EQ(classify(failure), LoadProblem::EndsEarly);
    // The first problem lies at 669, the length of the file: all its bytes are read before
    // anything is missing.
    EXPECT_EQ(failure.firstProblemAt, 669u);
    // Each reference cut off gives four messages. The total is then these, one for the refused
    // collection, and 4 * 6 = 24 for the six fields.
    const std::uint64_t cutOff = 4 * test::nestedCollectionsCutOff();
    ASSERT_EQ(failure.messages.size(), cutOff + 1 + 4 * 6);
    EXPECT_GT(failure.messages.size(), 8'000'000u);

    // The references cut off in the collections, the drives refusing the collection they hold,
    // then the six fields after them, in this order.
    const std::vector<std::string> reference = test::referenceAtEnd();
    // Gives the text due at position i. The four texts repeat, and the single odd message at
    // cutOff shifts those after it by one: since cutOff is a multiple of 4, position cutOff + 1
    // gives cutOff % 4 = 0 and starts the cycle afresh.
    const auto expected = [&](std::uint64_t i) {
        if (i == cutOff)
            return std::string("Unexpected object of class OrdCollect");
        return reference[(i < cutOff ? i : i - 1) % 4];
    };
    std::uint64_t seen = 0;
    std::uint64_t wrong = 0;
    // Messages arrive as a group with a repeat count, so both loops are needed to walk them one by
    // one. Mismatches are counted rather than expected singly, which would print a failure for
    // each of millions.
    failure.messages.forEachRun([&](std::span<const ReadMessage> group, std::uint64_t times) {
        for (std::uint64_t t = 0; t < times; ++t)
            for (const ReadMessage& message : group)
                wrong += message.text() != expected(seen++);
    });
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(seen, failure.messages.size());
}

TEST_F(HostileFileTest, CollectionCutShortGivesTheMessagesOfEveryElementCutOff) {
    // Two elements read, the rest cut off; then the fields after the drives.
    for (int count : {3, 32767}) {
        test::RecordBytes r;
        r.drives = test::ByteBuilder()
                       .newClass("OrdCollect")
                       .integer(count)
                       .none()
                       .newClass("FloppyDrive")
                       .raw({0x30, 0x30, 0x30, 0x30})
                       .zeroDouble()
                       .zeroDouble()
                       .integer(1)
                       .none()
                       .bytes;
        const auto bytes = r.build();
        const auto cut =
            std::span(bytes).first(bytes.size() - 6); // the six fields after the drives
        const test::Decoded d = test::decode(cut);
        // A count of 3 with two elements read leaves 1 + 6 = 7 references at the end; 32767, the
        // largest signed 16-bit value, leaves 32771.
        EXPECT_EQ(test::texts(d.messages), test::referenceAtEnd(count - 2 + 6)) << count;
        // The none written first counts as an element, so the two kept are that one and the floppy
        // drive at index 1.
        ASSERT_EQ(d.record->drives().size(), 2u) << "the elements cut off are none, and not kept";
        EXPECT_NE(d.record->drives()[1], nullptr);
    }
}

} // namespace
} // namespace zarv
