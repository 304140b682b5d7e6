/*
 * Runs script snippets against a MemoryConsole whose queued key codes stand in for the keyboard,
 * and checks what a.key returns and which argument shapes a.msg rejects.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/memory_console.h"
#include "tests/support/script_harness.h"

namespace {

TEST(KeyFunction, CombinesOnlyThe224Prefix) {
    MemoryConsole console;
    console.add_keys({224, 72, 0, 59, 27, 'a', 3, 13});
    Snippets snippets(console);
    // Only 224 joins the code after it, as 224 * 256 + 72 = 57416; a 0 followed by 59 stays two
    // separate keys, 0 and 59.
    EXPECT_EQ(snippets.eval("return a.key(), a.key(), a.key(), a.key(), a.key(), a.key(), a.key()"),
              "57416, 0, 59, 27, 97, 3, 13");
    EXPECT_EQ(snippets.eval("return a.key()"), "27");  // input ended: Esc
}

TEST(MsgFunction, ArgumentErrors) {
    MemoryConsole console;
    Snippets snippets(console);
    for (const char* source : {"a.msg()", "a.msg({})", "a.msg('x', {})", "a.msg('x', 'y', {})",
                               "a.msg('x', 'y', 'z')"}) {
        // Each source here passes a table or too many strings where a.msg takes text, so each run
        // fails with a "bad argument" message.
        SnippetResult result = snippets.run(source);
        EXPECT_FALSE(result.ok) << source;
        EXPECT_NE(result.error.find("bad argument"), std::string::npos) << source << ": " << result.error;
    }
}

}  // namespace
