// How a failed job ends, run in process over the script's parts as the program runs
// its script: a refusal tells its reason alone, a failure the script did not foresee
// is told as "The job failed!", and either way the outputs a job was writing are
// undone: what it wrote is removed and the old files of their names are back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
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
  WriteOutputs({{name = "Output_1.srt", write = SaveBytes, data = "one"},
                {name = "Output_2.srt", write = SECOND, data = "two"}})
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
    fail(R"(WriteOutputs({{name = "Output.idx", write = SaveBytes, data = "new"},
                         {name = "Output.sub", write = CopyBytes, data = "in.sub"}}))");
    EXPECT_EQ(console.output(), "Cannot read in.sub!\n");
    EXPECT_EQ(names(files), (std::vector<std::string>{"Output.idx", "in.sub"}));
    EXPECT_EQ(files.content("Output.idx"), "earlier");
}

// A whole job whose output is found not written only when it is closed: saved (an SRT
// fix) or copied (a VobSub fix's SUB file). The job says it cannot write that output
// and every file is as it was.
TEST(JobOutputClose, AFailedCloseLeavesEveryFileAsItWas) {
    struct Case {
        const char* job;
        std::map<std::string, std::string> files;
        const char* failing;
        const char* told;
    };
    const Case cases[] = {
        {"'a.srt', 'fix', '+0:00:01'",
         {{"a.srt", "1\n00:00:01,000 --> 00:00:02,000\nx\n"}, {"Output.srt", "earlier"}},
         "Output.srt.new",
         "Cannot write Output.srt!\n"},
        {"'a.idx', 'fix', '+0:00:01'",
         {{"a.idx", "timestamp: 00:00:01:000, filepos: 000000000\n"},
          {"a.sub", "sub data"},
          {"Output.idx", "earlier index"},
          {"Output.sub", "earlier data"}},
         "Output.sub.new",
         "Cannot write Output.sub!\n"},
    };
    for (const Case& c : cases) {
        MemoryConsole console{MemoryConsole::Options{.redirected = true}};
        MemoryFileSystem files;
        for (const auto& [name, content] : c.files) files.add_file(name, content);
        files.fail_close(c.failing);
        Snippets snippets(console, files);
        EXPECT_FALSE(snippets.run(script_parts() + "\narg = {" + c.job + "}\nMain()").ok) << c.job;
        EXPECT_EQ(console.output(), c.told) << c.job;
        std::map<std::string, std::string> after;
        for (const std::string& name : names(files)) after[name] = files.content(name).value_or("<folder>");
        EXPECT_EQ(after, c.files) << c.job;
        EXPECT_EQ(files.open_handles(), 0u) << c.job;
    }
}

}  // namespace
