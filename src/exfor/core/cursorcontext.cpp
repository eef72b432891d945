/*
 * Maps a document line to its place in the scanned subentries. CursorContext walks the list in
 * order, optionally reporting each visited subentry's structural problem, and stops at the first
 * subentry whose SUBENT..ENDSUBENT span holds the line. It then tests the BIB, COMMON and DATA
 * spans in that order and adds each match to the status text. SubentNumberOf supplies the subentry
 * number that the COMMON test depends on.
 */
#include "exfor/core/cursorcontext.h"

#include "exfor/base/text.h"

namespace exfor {

namespace {

int SubentNumberOf(const std::string& n1)
{
    if (n1.empty())
        return 0;
    long long v = 0;
    // Takes the last three characters of N1, or all of it when shorter: "12345002" gives "002" and
    // so 2. An empty string or a failed parse gives 0.
    const std::string_view tail = std::string_view(n1).substr(n1.size() >= 3 ? n1.size() - 3 : 0);
    return ParseInt(tail, v) ? static_cast<int>(v) : 0;
}

} // namespace

CursorContextResult CursorContext(const SubentList& list, int line, Messages* warnings)
{
    CursorContextResult c;
    for (int idx = 0; idx < list.size(); ++idx) {
        const TSubent& s = list.Items[static_cast<std::size_t>(idx)];
        if (warnings) {
            const SubentProblem p = CheckSubentry(s);
            if (p.Number != 0)
                warnings->error("ATTENTION! " + p.Text);
        }
        if (!(s.SubentLine <= line && line <= s.EndSubentLine))
            continue;

        c.Subent = idx;
        c.StatusText = "SUBENTRY " + s.SubentN1;
        c.InSubentry = true;
        c.OnSubentRecord = line == s.SubentLine || line == s.EndSubentLine;
        // BIB is tested first and returns at once, so a line inside BIB never gets the COMMON or
        // DATA flags.
        if (s.BibLine <= line && line <= s.EndBibLine) {
            c.StatusText += "  BIB section";
            c.InBib = true;
            c.OnBibRecord = line == s.BibLine;
            c.OnEndBibRecord = line == s.EndBibLine;
            return c;
        }
        const int n = SubentNumberOf(s.SubentN1);
        if (!s.HasCommon && line == s.CommonLine) {
            c.StatusText += "   No COMMON section";
            c.OnNoCommon = true;
        }
        // For subentry number 1, COMMON reaches up to the line before ENDSUBENT. For higher
        // numbers it ends before the DATA record or at the ENDCOMMON record, whichever condition
        // holds.
        const bool inCommon = s.HasCommon && s.CommonLine <= line
            && ((n > 1 && s.DataLine != 0 && line < s.DataLine)
                || (n == 1 && line < s.EndSubentLine)
                || (n >= 2 && s.EndCommonLine > 0 && line <= s.EndCommonLine));
        if (inCommon) {
            c.StatusText += "  COMMON section";
            c.InCommon = true;
            return c;
        }
        if (s.HasData) {
            const bool inData = line >= s.DataLine
                && ((s.FirstDataLine > 0 && s.DataRows > 0 && line < s.FirstDataLine + s.DataRows)
                    || line <= s.EndDataLine || line <= s.DataLine + 1);
            if (inData) {
                c.StatusText += "  DATA section";
                c.InData = true;
            }
        } else if (line == s.DataLine && line == s.EndDataLine) {
            c.StatusText += "  NODATA";
            c.InData = true;
        }
        return c;
    }
    // No subentry holds the line, so Subent stays -1 and the status text stays empty.
    return c;
}

} // namespace exfor
