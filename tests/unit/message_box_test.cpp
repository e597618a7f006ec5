/*
 * Swaps the sink behind AfxMessageBox and checks which sink gets each text and whose answer comes
 * back. The tests share the one installed sink, so those that replace it put the default back: by
 * setting an empty sink, or through the recorders' destructors, inner one first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/message_box.h"
#include "tests/unit/message_box_recorder.h"

namespace {

using Texts = std::vector<std::string>;

TEST(AfxMessageBox, DefaultSinkWritesOneLineToStandardErrorAndAnswersOk) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"can't find top", "message box: can't find top\n"},
        {"ends with a line break\n", "message box: ends with a line break\n"},
        {"two breaks\n\n", "message box: two breaks\n\n"},  // only one is dropped
        {"", "message box: \n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(AfxMessageBox(c.text), IDOK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(SetMessageBoxSink, ReturnsTheReplacedSinkAndAnEmptySinkRestoresTheDefault) {
    Texts seen;
    const MessageBoxSink before = SetMessageBoxSink([&seen](const char* text) {
        seen.emplace_back(text);
        return 7;
    });
    EXPECT_FALSE(before) << "the default sink is reported as empty";

    EXPECT_EQ(AfxMessageBox("text unchanged\n"), 7);
    EXPECT_EQ(seen, Texts{"text unchanged\n"});

    // The sink handed back still holds its reference to seen, so a direct call appends there
    // though AfxMessageBox no longer reaches it.
    const MessageBoxSink ours = SetMessageBoxSink({});
    ASSERT_TRUE(ours);
    ours("called directly");
    EXPECT_EQ(seen, (Texts{"text unchanged\n", "called directly"}));

    testing::internal::CaptureStderr();
    AfxMessageBox("back to the default");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "message box: back to the default\n");
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MessageBoxRecorder, RecordsBoxesOpenedWhileAnotherIsOpenAndRestoresThePreviousSink) {
    MessageBoxRecorder outer;
    {
        // The recorder stores a text before it runs the callback, so "first" comes ahead of the
        // nested text. The comparison ends the recursion: the nested box runs this callback too,
        // but with another text.
        MessageBoxRecorder inner([](const char* text) {
            if (std::string(text) == "first")
                AfxMessageBox("opened while first is open");
        });
        AfxMessageBox("first");
        EXPECT_EQ(inner.texts(), (Texts{"first", "opened while first is open"}));
    }
    AfxMessageBox("after the inner recorder");
    EXPECT_EQ(outer.texts(), Texts{"after the inner recorder"});
}

}  // namespace
