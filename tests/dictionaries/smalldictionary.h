#pragma once
// A small dictionary database for the rules of the panel, the browser and
// "Find Text": facilities with each status, methods, a data library, a
// dictionary without records and two listed without a browsing table.
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarystore.h"

#include "support/testutil.h"

#include <string>
#include <string_view>

namespace testutil {

// A record of a transmission file, with its status flag in column 80.
inline std::string TransRecord(std::string_view body, char flag = ' ')
{
    std::string l(body);
    l.resize(79, ' ');
    return l + flag + "\n";
}

inline std::string SmallTransmission()
{
    std::string t;
    auto r = [&t](std::string_view body, char flag = ' ') { t += TransRecord(body, flag); };
    r("TRANS             9127     202212");
    r("DICTION              2     202212 Information identifiers");
    r("TITLE      (Title)                              X 1");
    r("ENDDICTION           1          0");
    r("DICTION             18     202212 Facilities");
    r("ACCEL      (Accelerator)");
    r("CYCLO      (Cyclotron)");
    r("OLDFA      (Old facility)", 'X');
    r("OBSFA      (Obsolete facility)", 'O');
    r("ENDDICTION           4          0");
    r("DICTION             21     202212 Methods");
    r("ACTIV      (Activation)");
    r("TOF        (Time-of-flight)");
    r("EXTME      (Extinct method)", 'X');
    r("ENDDICTION           3          0");
    r("DICTION             24     202212 Data headings");
    r("ENDDICTION           0          0");
    r("DICTION            144     202212 Data libraries");
    r("ENDF/B-VIIIEvaluated Nuclear Data File");
    r("ENDDICTION           1          0");
    r("DICTION            950     202212 List of Dictionaries");
    r(" 18        Facilities");
    r(" 21        Methods");
    r("  9        Not browsable");
    r(" 24        Data headings");
    r(" 42        Not browsable either");
    r("144        Data libraries");
    r("ENDDICTION           6          0");
    r("ENDTRANS             0          6");
    return t;
}

class SmallDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const exfor::DictionaryBuildReport built = exfor::BuildDictionaryDatabase(SmallTransmission(), path);
        ASSERT_TRUE(built.status.ok) << built.status.message;
        const exfor::Status opened = store.OpenStore(path);
        ASSERT_TRUE(opened.ok) << opened.message;
    }
    TempDir temp { "kestrel-small-dictionary" };
    std::string path = (temp.path() / "d4acc1.db").string();
    exfor::TDtMd store;
};

} // namespace testutil
