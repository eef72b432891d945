/*
 * Tests line-end detection and the round trip of joined lines. The first test expects
 * DetectLineEnd to pick the most frequent kind in a text, the first one seen on a tie, and the
 * given fallback when the text has none. The second joins lines with each kind, detects and splits
 * the text again, and maps each kind's name back to the kind.
 */
#include "exfor/base/lineends.h"
#include "exfor/base/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exfor;

namespace {

TEST(LineEnds, DetectedByMajorityFirstOnATieFallbackWithoutAny)
{
    struct Case {
        const char* text;
        LineEnd expected;
    };
    const Case cases[] = {
        { "A\nB\n", LineEnd::Lf },
        { "A\r\nB\r\n", LineEnd::CrLf },
        { "A\rB\r", LineEnd::Cr },
        { "A\r\r\nB\r\r\n", LineEnd::CrLf }, // converted twice: still CR LF, as reading takes it
        { "A\nB\nC\r\nD\n", LineEnd::Lf },   // one CR LF among LF lines
        { "A\r\nB\nC\r\n", LineEnd::CrLf },
        { "A\nB\r\n", LineEnd::Lf },         // a tie: the first
        { "A\r\nB\n", LineEnd::CrLf },
        { "A\rB\nC\r", LineEnd::Cr },
        { "no line end", LineEnd::Cr },      // the fallback
        { "", LineEnd::Cr },
    };
    // Every case passes Cr as the fallback, so only texts without any line end depend on it.
    for (const Case& c : cases)
        EXPECT_EQ(DetectLineEnd(c.text, LineEnd::Cr), c.expected) << c.text;
}

TEST(LineEnds, JoinedAndReadBackTheSame)
{
    const std::vector<std::string> lines = { "ENTRY            12345", "", "ENDENTRY" };
    for (LineEnd e : { LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr }) {
        const std::string text = JoinLines(lines, e);
        EXPECT_EQ(text, "ENTRY            12345" + std::string(LineEndChars(e)) + std::string(LineEndChars(e)) + "ENDENTRY"
                + std::string(LineEndChars(e)));
        // The fallback passed always differs from e, so the check passes only when detection finds
        // e in the text.
        EXPECT_EQ(DetectLineEnd(text, e == LineEnd::Lf ? LineEnd::Cr : LineEnd::Lf), e);
        std::vector<std::string> back;
        for (std::string_view l : SplitLines(text))
            back.emplace_back(l);
        EXPECT_EQ(back, lines) << LineEndName(e);
        EXPECT_EQ(LineEndNamed(LineEndName(e)), e);
    }
    EXPECT_EQ(JoinLines(lines, LineEnd::CrLf), JoinLinesCrLf(lines));
    // An unknown or an empty name both map to CrLf.
    EXPECT_EQ(LineEndNamed("something else"), LineEnd::CrLf);
    EXPECT_EQ(LineEndNamed(""), LineEnd::CrLf);
}

} // namespace
