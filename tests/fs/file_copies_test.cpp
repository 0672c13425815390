// Copies written with their original: the same bytes, in place only once
// committed, and a destination that cannot take a copy keeps what it held.

#include "framework/fs/file_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/fs/file_ops.h"
#include "framework/fs/path.h"
#include "framework/fs/work_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

using namespace fw::fs;
using test_support::startWriting;

namespace {

class FileCopiesTest : public test_support::TempFolderTest {
protected:
    void TearDown() override
    {
        test_support::disarmFileFaults();
        TempFolderTest::TearDown();
    }

    // Writes the original doc.RTF as the RTF writer does: a head through
    // the buffer, then pages of blocks written behind from two buffers in
    // turn, each page ending in a block smaller than the work file's buffer,
    // then a tail; the copies get every byte. A buffer is filled again as
    // soon as the contract allows, while the other may still be written.
    // Returns the bytes, or nothing when the original could not be written.
    // `original` is a name in the test's folder, in the system's notation.
    std::optional<std::string> writeOriginal(FileCopies& copies, const std::string& original = "doc.RTF")
    {
        ByteFile file;
        if (startWriting(file, systemFolder() + original) != 0)
            return std::nullopt;
        file.setCopies(&copies);
        std::string expected = "{\\rtf1 head";
        if (!file.write(expected))
            return std::nullopt;
        std::string buffers[2];
        std::size_t next = 0;
        for (int page = 0; page < 3; ++page) {
            for (const std::size_t size : {std::size_t{1} << 20, std::size_t{1} << 20, std::size_t{1000}}) {
                std::string& block = buffers[next];
                next ^= 1;
                block.assign(size, static_cast<char>('A' + page * 3 + (size & 7)));
                if (!file.writeBehind(block))
                    return std::nullopt;
                expected += block;
            }
            const std::string between = "}}{\\insrsid";
            if (!file.write(between))
                return std::nullopt;
            expected += between;
        }
        const std::string tail = " \r\n\\par }}";
        if (!file.write(tail) || file.close() != 0)
            return std::nullopt;
        return expected + tail;
    }

    void expectNoTemporaries(const std::filesystem::path& folder) const
    {
        for (const std::string& name : test_support::fileNames(folder))
            EXPECT_FALSE(name.starts_with(".~")) << "a temporary is left: " << name;
    }
};

} // namespace

TEST_F(FileCopiesTest, ACopyHoldsTheOriginalsBytesAndReplacesItsFileOnlyWhenCommitted)
{
    write(at("copy.rtf"), "earlier copy");
    ::chmod(at("copy.rtf").c_str(), 0600);
    FileCopies copies(systemFolder() + "doc.RTF");
    copies.add(systemFolder() + "copy.RTF"); // found in any case, as every name is

    const std::optional<std::string> original = writeOriginal(copies);
    ASSERT_TRUE(original);
    EXPECT_EQ(contents(at("doc.RTF")), *original);
    EXPECT_EQ(contents(at("copy.rtf")), "earlier copy") << "replaced before its commit";

    ASSERT_TRUE(copies.commit(systemFolder() + "copy.RTF"));
    EXPECT_TRUE(contents(at("copy.rtf")) == *original);
    struct stat doc, copy;
    ASSERT_EQ(::stat(at("doc.RTF").c_str(), &doc), 0);
    ASSERT_EQ(::stat(at("copy.rtf").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, doc.st_mode & 07777) << "a copy has the permissions of its original";
    EXPECT_EQ(test_support::fileNames(m_folder), (std::vector<std::string>{"copy.rtf", "doc.RTF"}));
}

namespace {

// A destination and what becomes of it.
struct DestinationRow {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> arrange;
    std::vector<std::string> destinations; // given to add(), each committed in turn
    const char* error;                     // of the commits, "" for none; "@" is the folder
    std::vector<std::string> files;        // the folder's names afterwards
};

void PrintTo(const DestinationRow& row, std::ostream* os) { *os << row.name; }

class FileCopiesDestination : public FileCopiesTest, public ::testing::WithParamInterface<DestinationRow> {};

} // namespace

TEST_P(FileCopiesDestination, IsCopiedToOnceOrKeepsWhatItHolds)
{
    const DestinationRow& row = GetParam();
    row.arrange(m_folder);
    FileCopies copies(systemFolder() + "doc.RTF");
    for (const std::string& destination : row.destinations)
        copies.add(systemFolder() + destination);

    const std::optional<std::string> original = writeOriginal(copies);
    ASSERT_TRUE(original);
    for (const std::string& destination : row.destinations) {
        const auto committed = copies.commit(systemFolder() + destination);
        if (*row.error == '\0') {
            EXPECT_TRUE(committed) << destination << ": " << committed.error().message;
            EXPECT_TRUE(contents(fw::fs::resolve(systemFolder() + destination)) == *original) << destination;
        } else {
            ASSERT_FALSE(committed) << destination;
            EXPECT_EQ(committed.error().message, test_support::withFolder(row.error, m_folder.string()));
        }
    }
    EXPECT_TRUE(contents(at("doc.RTF")) == *original);
    EXPECT_EQ(test_support::fileNames(m_folder), row.files);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileCopiesDestination,
    ::testing::Values(DestinationRow{"TheOriginalItselfIsNoCopy", [](const auto&) {}, {"doc.RTF"}, "", {"doc.RTF"}},
                      DestinationRow{"TwoNamesOfOneFileAreOneCopy", // names that differ in case only, of no file yet
                                     [](const auto&) {},
                                     {"copy.RTF", "COPY.rtf"},
                                     "",
                                     {"copy.RTF", "doc.RTF"}},
                      DestinationRow{"AFIFOStaysAFIFO",
                                     [](const auto& folder) { ::mkfifo((folder / "fifo.RTF").c_str(), 0666); },
                                     {"fifo.RTF"},
                                     "@/fifo.RTF is a FIFO, not a file",
                                     {"doc.RTF", "fifo.RTF"}},
                      DestinationRow{"AFolderStaysAFolder",
                                     [](const auto& folder) { std::filesystem::create_directory(folder / "dir.RTF"); },
                                     {"dir.RTF"},
                                     "@/dir.RTF is a folder",
                                     {"dir.RTF", "doc.RTF"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCopiesTest, ACopyThatRunsOutOfRoomKeepsItsFileAndStopsOnlyItself)
{
    test_support::SmallDisk disk(at("small"), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    write(at("small/copy.RTF"), "earlier copy");
    FileCopies copies(systemFolder() + "doc.RTF");
    copies.add(systemFolder() + "small\\copy.RTF");
    copies.add(systemFolder() + "copy.RTF");

    const std::optional<std::string> original = writeOriginal(copies);
    ASSERT_TRUE(original) << "the original is written whatever becomes of a copy";
    const auto full = copies.commit(systemFolder() + "small\\copy.RTF");
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().message, "cannot copy to " + at("small/copy.RTF").string() + ": No space left on device");
    EXPECT_EQ(contents(at("small/copy.RTF")), "earlier copy");
    expectNoTemporaries(at("small"));
    ASSERT_TRUE(copies.commit(systemFolder() + "copy.RTF"));
    EXPECT_TRUE(contents(at("copy.RTF")) == *original);
}

TEST_F(FileCopiesTest, TheCopiesNeverCostTheOriginalItsRoom)
{
    // Room for the original (some 6.3 MB) but not for the original and its copy.
    test_support::SmallDisk disk(at("small"), 9 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    write(at("small/copy.RTF"), "earlier copy");
    FileCopies copies(systemFolder() + "small\\doc.RTF");
    copies.add(systemFolder() + "small\\copy.RTF");

    const std::optional<std::string> original = writeOriginal(copies, "small\\doc.RTF");
    ASSERT_TRUE(original) << "the copy took the original's room";
    EXPECT_TRUE(contents(at("small/doc.RTF")) == *original);
    const auto full = copies.commit(systemFolder() + "small\\copy.RTF");
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().message, "cannot copy to " + at("small/copy.RTF").string() + ": No space left on device");
    EXPECT_EQ(contents(at("small/copy.RTF")), "earlier copy");
    expectNoTemporaries(at("small"));
}

TEST_F(FileCopiesTest, ACopyCountsAsOneWriteForFaultInjectionAtItsCommit)
{
    write(at("copy.RTF"), "earlier copy");
    FileCopies copies(systemFolder() + "doc.RTF");
    copies.add(systemFolder() + "copy.RTF");
    ASSERT_TRUE(writeOriginal(copies));
    failNthWriteForTesting(1);
    const auto failed = copies.commit(systemFolder() + "copy.RTF");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "cannot copy to " + at("copy.RTF").string() + ": No space left on device");
    EXPECT_EQ(contents(at("copy.RTF")), "earlier copy");
    expectNoTemporaries(m_folder);
}

TEST_F(FileCopiesTest, AbandonedCopiesLeaveTheirFilesAsTheyWereAndFreeToRemove)
{
    write(at("copy.RTF"), "earlier copy");
    FileCopies copies(systemFolder() + "doc.RTF");
    copies.add(systemFolder() + "copy.RTF");
    ByteFile file;
    ASSERT_EQ(startWriting(file, systemFolder() + "doc.RTF"), 0);
    file.setCopies(&copies);
    const std::string block(300 * 1024, 'x'); // stays until the discard, as writeBehind() asks
    ASSERT_TRUE(file.writeBehind(block));
    ASSERT_EQ(file.discard(), 0);
    copies.abandon();

    EXPECT_EQ(contents(at("copy.RTF")), "earlier copy");
    expectNoTemporaries(m_folder);
    const auto late = copies.commit(systemFolder() + "copy.RTF");
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error().message, "the copy to " + at("copy.RTF").string() + " was abandoned");
    EXPECT_TRUE(removeFile(systemFolder() + "copy.RTF")) << "the copy's file is still held";
}
