// How a failed job ends, run in process over the script's parts as the program runs
// its script: a refusal tells its reason alone, a failure the script did not foresee
// is told as "The job failed!", and either way the outputs a job was writing are
// undone: what it wrote is removed and the old files of their names are back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/script_harness.h"

namespace {

std::string script_parts() {
    std::ifstream file(CADRELLE_SCRIPT_PARTS, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files in memory where the first replacing rename onto one name fails.
class FailingPlacement final : public MemoryFileSystem {
public:
    std::string refused;
    bool replace(const std::string& from, const std::string& to) override {
        if (to == refused && from.find(".new") != std::string::npos) return false;
        return MemoryFileSystem::replace(from, to);
    }
};

std::vector<std::string> names(MemoryFileSystem& files) {
    std::vector<std::string> found;
    for (const auto& item : files.list_folder(".")) found.push_back(item.name);
    return found;
}

class JobFailure : public ::testing::Test {
protected:
    // Runs the script's parts, then `source`; the run must fail.
    void fail(const std::string& source) {
        Snippets snippets(console, files);
        EXPECT_FALSE(snippets.run(script_parts() + "\n" + source).ok);
    }

    MemoryConsole console{MemoryConsole::Options{.redirected = true}};
    FailingPlacement files;
};

const char* const two_outputs = R"(
  WriteOutputs({{"Output_1.srt", "one", SaveBytes}, {"Output_2.srt", "two", SECOND}})
)";

std::string with_second_writer(const std::string& writer) {
    std::string source = two_outputs;
    source.replace(source.find("SECOND"), 6, writer);
    return source;
}

TEST_F(JobFailure, ARefusalTellsItsReasonAlone) {
    fail("Refuse('No way!')");
    EXPECT_EQ(console.output(), "No way!\n");
}

TEST_F(JobFailure, AnUnforeseenFailureIsToldAsTheJobFailing) {
    fail("local none; none.field = 1");
    EXPECT_EQ(console.output(), "The job failed!\n");
}

// On a screen, where the cursor's column is known, a line left open is ended first.
TEST_F(JobFailure, AnUnforeseenFailureIsToldOnALineOfItsOwn) {
    MemoryConsole screen;
    Snippets snippets(screen, files);
    EXPECT_FALSE(snippets.run(script_parts() + "\nc.set('half a line'); local none; none.field = 1").ok);
    auto row = [&](int line) {
        std::string text = screen.screen().line_text(line);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(row(0), "half a line");
    EXPECT_EQ(row(1), "The job failed!");
}

TEST_F(JobFailure, AnUnforeseenFailureWhileWritingRemovesWhatWasWritten) {
    files.add_file("Output_1.srt", "earlier");
    fail(with_second_writer("function() local none; return none .. 'x' end"));
    EXPECT_EQ(console.output(), "The job failed!\n");
    EXPECT_EQ(names(files), std::vector<std::string>{"Output_1.srt"});
    EXPECT_EQ(files.content("Output_1.srt"), "earlier");
}

TEST_F(JobFailure, AFailedWriteRemovesWhatWasWritten) {
    files.add_file("Output_2.srt", "earlier");
    fail(with_second_writer("function() return nil end"));
    EXPECT_EQ(console.output(), "Cannot write Output_2.srt!\n");
    EXPECT_EQ(names(files), std::vector<std::string>{"Output_2.srt"});
    EXPECT_EQ(files.content("Output_2.srt"), "earlier");
}

TEST_F(JobFailure, AFailedRenameIntoPlacePutsTheEarlierOutputsBack) {
    files.add_file("Output_1.srt", "earlier one").add_file("Output_2.srt", "earlier two");
    files.refused = "./Output_2.srt";
    fail(with_second_writer("SaveBytes"));
    EXPECT_EQ(console.output(), "Cannot write Output_2.srt!\n");
    EXPECT_EQ(names(files), (std::vector<std::string>{"Output_1.srt", "Output_2.srt"}));
    EXPECT_EQ(files.content("Output_1.srt"), "earlier one");
    EXPECT_EQ(files.content("Output_2.srt"), "earlier two");
}

// A copied input that cannot be read when it is copied (held by another) is told as
// such, and what was written before it is undone.
TEST_F(JobFailure, ACopyOfAnUnreadableInputRemovesWhatWasWritten) {
    files.add_file("Output.idx", "earlier").add_file("in.sub", "data").hold("in.sub");
    fail(R"(WriteOutputs({{"Output.idx", "new", SaveBytes}, {"Output.sub", "in.sub", CopyBytes}}))");
    EXPECT_EQ(console.output(), "Cannot read in.sub!\n");
    EXPECT_EQ(names(files), (std::vector<std::string>{"Output.idx", "in.sub"}));
    EXPECT_EQ(files.content("Output.idx"), "earlier");
}

}  // namespace
