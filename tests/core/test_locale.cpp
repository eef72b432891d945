// Numbers keep "." as their separator whatever the locale of the process: a
// desktop session in German or French sets one with ",".
#include "exfor/base/inifile.h"
#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"
#include "exfor/core/settings.h"

#include "support/testutil.h"

#include <cstdio>

using namespace exfor;

namespace {

// The formatter, the real-number parser and the settings round trip run here while a decimal-comma
// locale is in force, so any of them that used a locale-aware conversion would write a comma or
// refuse the point.
TEST(CommaLocale, NumbersAreReadAndWrittenWithAPoint)
{
    testutil::CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma can be made on this system";
    // snprintf follows the C locale, so "1,5" proves the guard object really switched it; without
    // this check, a switch that silently failed would let every later assertion pass for the wrong
    // reason.
    char trap[16];
    std::snprintf(trap, sizeof trap, "%.1f", 1.5);
    ASSERT_STREQ(trap, "1,5"); // the locale really is in force

    PrecisionRecord fixed;
    EXPECT_EQ(FormatNumber(fixed, 1.5), "1.5");
    EXPECT_EQ(FormatNumber(fixed, -0.000123), "-0.00012");
    PrecisionRecord scientific;
    scientific.Scientific = true;
    EXPECT_EQ(FormatNumber(scientific, 150), "1.5E+02");
    EXPECT_EQ(FormatNumber(scientific, -0.000123456), "-1.2346E-04");

    double v = 0;
    ASSERT_TRUE(ParseReal("500.5", v));
    EXPECT_DOUBLE_EQ(v, 500.5);
    // The locale's own separator is refused rather than read as a point.
    EXPECT_FALSE(ParseReal("500,5", v));
    ASSERT_TRUE(ParseReal("+1.5E-3", v));
    EXPECT_DOUBLE_EQ(v, 1.5e-3);
    EXPECT_TRUE(RealField("        2.5", 1, 12).ok);

    const ResourcePaths paths = DerivePaths("/nonexistent/program", "/nonexistent/temp", "/nonexistent/home");
    // The section "Prec_Def_3" fills ColumnDefaults[2], so section numbers count from one.
    const Settings s = SettingsFromIni("[Precision]\nMax Fixed=500.5\n[Prec_Def_3]\nMin Fixed=0.25\n", paths);
    EXPECT_DOUBLE_EQ(s.Precision.MaxFixed, 500.5);
    EXPECT_DOUBLE_EQ(s.ColumnDefaults[2].MinFixed, 0.25);
    const IniFile written = IniFile::Parse(SettingsToIni("", s));
    // Min Fixed was not in the input text, yet it is written back, as "0.1" with a point.
    EXPECT_EQ(written.get("Precision", "Min Fixed"), "0.1");
    EXPECT_EQ(written.get("Precision", "Max Fixed"), "500.5");
}

} // namespace
