#pragma once
// The sample transmission file, and the same as a later transmission would
// change it, for the tests of dictionary updates.
#include "support/testutil.h"

#include "exfor/base/textfile.h"

#include <string>
#include <vector>

namespace testutil {

inline std::string SampleTransmissionPath() { return testutil::SourceDir() + "/data/dictionary/sample.trans"; }

// Transmission 0001 of 202607: in dictionary 3 the code 2UK HAR gives way to
// 2UK NPL and 3JPNJAE becomes obsolete; dictionary 7 is no longer sent.
inline std::string NewerSample()
{
    std::string out;
    bool dropping = false;
    const std::string sample = ReadText(SampleTransmissionPath());
    for (std::string_view l : exfor::SplitLines(sample)) {
        std::string line(l);
        line.resize(80, ' ');
        if (line.rfind("TRANS             0000", 0) == 0)
            line.replace(line.find("0000     202601"), 15, "0001     202607");
        else if (line.rfind("2UK HAR", 0) == 0)
            line = "2UK NPL    (National Physical Laboratory, Teddington)";
        else if (line.rfind("3JPNJAE", 0) == 0)
            line[79] = 'O';
        else if (line.rfind("ENDTRANS            31", 0) == 0)
            line.replace(0, 22, "ENDTRANS            30");
        if (line.rfind("DICTION              7 ", 0) == 0)
            dropping = true;
        if (!dropping)
            out += line + "\r\n";
        if (dropping && line.rfind("ENDDICTION", 0) == 0)
            dropping = false;
    }
    return out;
}

// What the window and dict diff say of that change.
inline std::vector<std::string> NewerSampleSummary()
{
    return { "From transmission 0000 of 2026-01 to transmission 0001 of 2026-07:",
        "Dictionary 3 (Institutes): 1 code added, 1 code removed, 1 code changed status", "  added: 2UK NPL",
        "  removed: 2UK HAR", "  status: 3JPNJAE TRA to OBS", "Dictionary 7 (Conferences): removed, 2 codes" };
}

} // namespace testutil
