// kestrel-cli refs on a small library: what rebuilds, what does not and why,
// and the codes a dictionary does not hold.
#include "cli/commands.h"

#include "exfor/base/textfile.h"

#include "keywords/referencedictionary.h"

#include <cstdio>

namespace {

// The status stays -1 until RunCli returns, and out and err hold the text the command wrote to
// each stream.
struct RefsRun {
    int status = -1;
    std::string out, err;
};

// Reads a temp file from its start to its end and then closes it, so the FILE must not be used
// after this call.
std::string Drain(std::FILE* f)
{
    // The command leaves the file position after what it wrote; without the rewind fread would
    // read nothing.
    std::rewind(f);
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

RefsRun Refs(const std::vector<std::string>& args)
{
    // Each stream is an anonymous temp file, so the command's output is captured and can be
    // compared; the input stream stays empty.
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RefsRun r;
    r.status = cli::RunCli(args, in, out, err);
    // The input is closed once the command has returned; Drain closes the other two as it reads
    // them.
    std::fclose(in);
    r.out = Drain(out);
    r.err = Drain(err);
    return r;
}

// An entry whose REFERENCE holds one reference of each kind, one of them
// continued on the next record.
const char* kEntry = "ENTRY            12345   20120309\n"
                     "SUBENT        12345001   20120309\n"
                     "BIB                  3          8\n"
                     "TITLE      Test\n"
                     "REFERENCE  (J,XJ/A,50,(2),1234,1994) Main reference.\n"
                     "           #doi:10.9999/xj.50.1234\n"
                     "           (J,XJ/A,50,1234,94)\n"
                     "           ((R,XREP-123,1999)=\n"
                     "           (C,94XCONF,,123,1999))\n"
                     "           (J,NOJ,1,2,2001)\n"
                     "           (R,XREP-L-12,(2),7,1999)\n"
                     "ENDBIB               9          0\n"
                     "NOCOMMON             0          0\n"
                     "ENDSUBENT            2          0\n"
                     "ENDENTRY             1          0\n";

// The fixture base supplies temp, a scratch folder, and path, the dictionary file handed to
// --dict.
class RefsCommand : public testutil::ReferenceDictionary {
protected:
    std::string Entry(const char* text = kEntry)
    {
        // The entry is written as 12345.x4 into the scratch folder, which is the file the folder
        // runs below find.
        const std::string file = (temp.path() / "12345.x4").string();
        EXPECT_TRUE(exfor::WriteFileAtomic(file, text).ok);
        return file;
    }
};

TEST_F(RefsCommand, NamesTheReferencesThatDoNotRebuildAndCountsThem)
{
    const std::string file = Entry();
    // Passing the folder rather than the file checks that the entry is found inside it.
    const RefsRun r = Refs({ "refs", temp.path().string() });
    // A single reference that does not rebuild is enough to end the run with kProblems instead of
    // kOk.
    EXPECT_EQ(r.status, cli::kProblems) << r.err;
    EXPECT_EQ(r.out, file + ":7: J,XJ/A,50,1234,94 -> J,XJ/A,50,1234,1994  [date written with its century]\n"
            + file + ":8: ((R,XREP-123,1999)=(C,94XCONF,,123,1999)) -> -  [multi-part reference]\n"
            + "5 references, 3 rebuilt identically, 2 not\n"
              "       1  date written with its century\n"
              "       1  multi-part reference\n");
}

TEST_F(RefsCommand, WithADictionaryNamesTheCodesItDoesNotHold)
{
    const std::string file = Entry();
    const RefsRun r = Refs({ "refs", file, "--dict", path });
    EXPECT_EQ(r.status, cli::kProblems) << r.err;
    // Both parts of the two-part reference are looked up; the report code is
    // the longest of the dictionary's that the code-number starts with.
    EXPECT_NE(r.out.find(file + ":10: J,NOJ,1,2,2001: NOJ is not in dictionary 5\n"), std::string::npos) << r.out;
    // Six codes are looked up: XJ/A twice, XREP-123 and 94XCONF from the two parts, NOJ and
    // XREP-L-12. Only NOJ is missing, so XREP-L-12 is among those found.
    EXPECT_NE(r.out.find("6 journal, report, conference and book codes looked up, 1 not in the dictionary\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("not in dictionary 6"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not in dictionary 7"), std::string::npos) << r.out;
}

TEST_F(RefsCommand, AllRebuiltIsSuccess)
{
    // A single T reference rebuilds identically and holds none of the looked-up kinds of code, so
    // both counts are clean and the run returns kOk.
    Entry("ENTRY            12345   20120309\nSUBENT        12345001   20120309\nBIB\n"
          "REFERENCE  (T,J.SMITH,1995)\nENDBIB\nNOCOMMON\nENDSUBENT\nENDENTRY\n");
    const RefsRun r = Refs({ "refs", temp.path().string(), "--dict", path });
    EXPECT_EQ(r.status, cli::kOk) << r.out << r.err;
    EXPECT_EQ(r.out, "1 references, 1 rebuilt identically, 0 not\n"
                     "0 journal, report, conference and book codes looked up, 0 not in the dictionary\n");
}

// One command line that must be refused, and a piece of text its error stream must contain.
struct RefsErrorCase {
    std::vector<std::string> args;
    const char* message;
};

class RefsErrors : public RefsCommand, public ::testing::WithParamInterface<RefsErrorCase> {};

TEST_P(RefsErrors, RefuseBadInput)
{
    // The arguments are copied so that the placeholder "DIR" can become the fixture's scratch
    // folder, which is only known at run time.
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a == "DIR")
            a = temp.path().string();
    const RefsRun r = Refs(args);
    // No arguments at all, a dictionary that does not exist and an entry file that does not exist
    // each end with kBadInput.
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefsErrors, ::testing::Values(
    RefsErrorCase { { "refs" }, "refs: give EXFOR files or folders" },
    RefsErrorCase { { "refs", "DIR", "--dict", "/nonexistent/d4acc1.db" }, "was not found" },
    RefsErrorCase { { "refs", "/nonexistent/12345.x4" }, "/nonexistent/12345.x4" }));

} // namespace
