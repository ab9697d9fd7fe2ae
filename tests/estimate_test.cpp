// The bitrate model, the estimate of one press and the report text.
#include "BitrateModel.h"
#include "Estimate.h"
#include "Report.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include <algorithm>
#include <string>

namespace {

using namespace rpc;

// Flattens three indexes into the one-dimensional table: quality varies fastest, then frame rate,
// then camera type. With nine frame rates and five qualities, (1, 8, 2) is entry (1 * 9 + 8) * 5 +
// 2 = 87. Nothing here checks the range, so callers must pass indexes inside the table.
double Table(int c, int f, int q) {
    return BitrateTable[static_cast<std::size_t>((c * kFrameRates + f) * kQualities + q)];
}

TEST(BitrateTable, HasTheDocumentedProperties) {
    for (int c = 0; c < kCameraTypes; ++c) {
        for (int q = 0; q < kQualities; ++q) {
            // Frame rates 0 to 5 come in pairs that share one figure for a given quality, so an
            // edit to one of a pair has to be made to the other too.
            EXPECT_EQ(Table(c, 0, q), Table(c, 1, q)) << c;
            EXPECT_EQ(Table(c, 2, q), Table(c, 3, q)) << c;
            EXPECT_EQ(Table(c, 4, q), Table(c, 5, q)) << c;
            EXPECT_EQ(Table(1, 8, q), 183);
        }
        for (int f = 0; f < kFrameRates; ++f) {
            for (int q = 0; q < kQualities; ++q) {
                EXPECT_GT(Table(c, f, q), 0);
                // The first frame rate at the first quality is the ceiling for its camera type.
                // The lookup falls back on that entry when SSC is off.
                EXPECT_LE(Table(c, f, q), Table(c, 0, 0));
                // Camera type 1 ignores the quality: its five columns repeat the first one at
                // every frame rate.
                EXPECT_EQ(Table(1, f, q), Table(1, f, 0));
            }
        }
    }
    // Spot checks across the table: first, last and a few in between.
    EXPECT_EQ(Table(0, 0, 0), 5500);
    EXPECT_EQ(Table(2, 3, 3), 2137);
    EXPECT_EQ(Table(4, 6, 3), 1702);
    EXPECT_EQ(Table(5, 0, 0), 9500);
    EXPECT_EQ(Table(6, 8, 4), 1024);
}

TEST(BitrateModel, LookupFollowsSscAndStaysInsideTheTable) {
    struct Case {
        int c, f, q;
        bool ssc;
        double kbps;
    };
    // With SSC on, each index is checked by itself and a bad one gives 0. A check of the flattened
    // index would not do: (0, 0, 5) would land on entry 5, which is really (0, 1, 0), and (0, 9,
    // 0) on the first entry of camera type 1. With SSC off only the camera type matters, so (5, 3,
    // 2) reads 9500 from (5, 0, 0) and even (0, 9, 9) gives 5500.
    const Case cases[] = {
        {0, 0, 0, true, 5500},  {0, 8, 4, true, 1024}, {5, 3, 2, false, 9500},
        {2, 7, 4, false, 4500}, {1, 8, 2, true, 183},  {1, 6, 0, true, 550},
        {7, 0, 0, true, 0},     {-1, 0, 0, true, 0},   {0, 9, 0, true, 0},
        {0, 0, 5, true, 0},     {0, -1, 0, true, 0},   {0, 9, 9, false, 5500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LookupBitrateKbps(c.c, c.f, c.q, c.ssc), c.kbps)
            << c.c << "," << c.f << "," << c.q;
    }
}

// The hourly figure is kbit/s * 3600 / 8 with a tenth added, which is kbit/s * 495: 5500 * 495 =
// 2722500 and 183 * 495 = 90585.
TEST(BitrateModel, HourlyVolumeWorkedValues) {
    EXPECT_NEAR(RowKilobytesPerHour(5500, false), 2722500, 1e-6);
    EXPECT_NEAR(RowKilobytesPerHour(5500, true), 2754180, 1e-6);
    EXPECT_NEAR(RowKilobytesPerHour(183, false), 90585, 1e-6);
    EXPECT_EQ(RowKilobytesPerHour(0, true), 0.0); // no audio without a bitrate
    // Audio adds the same amount whatever the video bitrate: 31680 is 64 * 495, as if the row had
    // another 64 kbit/s.
    EXPECT_NEAR(RowKilobytesPerHour(1000, true) - RowKilobytesPerHour(1000, false), 31680, 1e-6);
}

// Five characters is a minimum and not a limit. Longer numbers keep all their digits, and a suffix
// is appended after the padding without counting towards it.
TEST(FormatFixed2, PadsToFiveCharacters) {
    EXPECT_EQ(FormatFixed2(2.17), " 2.17");
    EXPECT_EQ(FormatFixed2(0), " 0.00");
    EXPECT_EQ(FormatFixed2(2722.5), "2722.50");
    EXPECT_EQ(FormatFixed2(90.7724, " Hour"), "90.77 Hour");
    // 41 digits, the point and two decimals make 44 characters, so the formatter cannot rely on a
    // short fixed buffer.
    EXPECT_EQ(FormatFixed2(1e40).size(), 44U);
}

TEST(FormatFixed2, RoundsAsPrintfDoesAndIgnoresTheProcessLocale) {
    // Values where a shortcut would differ from printf: 0.125 is an exact tie in binary, while
    // 2.675 is stored slightly below its decimal form, so scaling by 100 and rounding could give
    // 2.68 instead of 2.67. The rest cover a negative that rounds to zero, a very large value and
    // the smallest positive double.
    const double values[] = {0.125,  0.135,    2.675,     1.005,  22033.44, 90.77497,
                             -0.004, 1e15 / 3, 44059.945, 5e-324, 0.995,    9.995};
    // The reference: printf in the "C" locale.
    std::vector<std::string> expected;
    for (const double v : values) {
        char buffer[64];
        // snprintf follows the process locale, so the expected texts have to be made before the
        // switch below.
        std::snprintf(buffer, sizeof buffer, "%5.2f", v);
        expected.emplace_back(buffer);
    }
    // A comma-decimal locale, where the machine has one, must change nothing.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null and changes nothing when the locale is not installed. The comparisons
    // then still run, but under the starting locale.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(FormatFixed2(values[i]), expected[i]) << values[i];
        EXPECT_EQ(FormatFixed(values[i], 0).find(','), std::string::npos);
    }
    if (comma) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.2f", 1.5);
        EXPECT_STREQ(buffer, "1,50")
            << "the locale is in force, so the check above means something";
    }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one. The name was copied into a string because a later setlocale call may overwrite the
    // buffer it returned.
    std::setlocale(LC_ALL, before.c_str());
}

// Fills the first count rows with the same choice and sets the number of rows in use separately,
// so a test can have filled rows that are not in use, or the reverse. The count must not exceed
// the size of the row array. The disk size is taken from the list, but its text is left for the
// caller to set.
EstimateInput Rows(int count, RowChoice row, int inUse) {
    EstimateInput in;
    in.channelCount = inUse;
    for (int i = 0; i < count; ++i)
        in.rows[static_cast<std::size_t>(i)] = row;
    in.sscOn = true;
    in.sizeFromList = true;
    return in;
}

struct FigureSet {
    const char* name;
    EstimateInput input;
    const char* perHour;
    const char* perDay;
    const char* totalHour;
    const char* totalDay;
    const char* hddSize;
    const char* hours;
    const char* days;
};

TEST(Estimate, WorkedFigureSets) {
    // The last field is the audio choice: it alone separates 2754.18 from 2722.50 MB per hour.
    const RowChoice tiOn{true, 0, 0, 0, 1};
    const RowChoice tiOff{true, 0, 0, 0, 0};
    const RowChoice k4On{true, 5, 0, 0, 1};
    FigureSet sets[] = {
        {"eight rows", Rows(8, tiOn, 8), "2754.18", "66.10", "22033.44", "528.80", "2 TB",
         "90.77 Hour", " 3.78 Day"},
        {"four rows", Rows(4, tiOff, 4), "2722.50", "65.34", "10890.00", "261.36", "2 TB",
         "183.65 Hour", " 7.65 Day"},
        {"sixteen 4K", Rows(16, k4On, 16), "4734.18", "113.62", "75746.88", "1817.93", "10 TB",
         "132.02 Hour", " 5.50 Day"},
        {"typed 750", Rows(8, tiOn, 8), "2754.18", "66.10", "22033.44", "528.80", "750 GB",
         "34.04 Hour", " 1.42 Day"},
    };
    sets[0].input.listText = "2 TB";
    sets[1].input.listText = "2 TB";
    sets[2].input.listText = "10 TB";
    sets[3].input.sizeFromList = false;
    sets[3].input.typedText = "750";
    // Units step by 1000. For the first set, 2754.18 MB per hour * 24 / 1000 = 66.10 GB per day,
    // eight rows give 22033.44, and 2 TB is 2000000 MB, so 2000000 / 22033.44 = 90.77 hours, or
    // 3.78 days.
    for (const auto& s : sets) {
        const EstimateResult r = ComputeEstimate(s.input);
        EXPECT_EQ(r.rows[0].perHour, s.perHour) << s.name;
        EXPECT_EQ(r.rows[0].perDay, s.perDay) << s.name;
        EXPECT_EQ(r.totalPerHour, s.totalHour) << s.name;
        EXPECT_EQ(r.totalPerDay, s.totalDay) << s.name;
        EXPECT_EQ(r.hddSize, s.hddSize) << s.name;
        EXPECT_EQ(r.hoursToFull, s.hours) << s.name;
        EXPECT_EQ(r.daysToFull, s.days) << s.name;
        EXPECT_FALSE(r.reportRequested) << s.name;
    }
}

TEST(Estimate, OnlyEnabledRowsInUseCount) {
    // All sixteen rows are filled and enabled but only eight are in use. With row 3 switched off,
    // seven count: 7 * 2754.18 = 19279.26.
    EstimateInput in = Rows(16, RowChoice{true, 0, 0, 0, 1}, 8);
    in.listText = "2 TB";
    in.rows[3].enabled = false;
    const EstimateResult r = ComputeEstimate(in);
    EXPECT_FALSE(r.rows[3].evaluated);
    EXPECT_FALSE(r.rows[8].evaluated); // beyond the rows in use
    EXPECT_TRUE(r.rows[7].evaluated);
    EXPECT_EQ(r.totalPerHour, "19279.26");

    // With no enabled row the total is zero, and the time to fill must read 0.00 instead of the
    // result of a division by zero.
    EstimateInput none = Rows(0, RowChoice{}, 16);
    none.listText = "10 TB";
    const EstimateResult z = ComputeEstimate(none);
    EXPECT_EQ(z.totalPerHour, " 0.00");
    EXPECT_EQ(z.totalPerDay, " 0.00");
    EXPECT_EQ(z.hoursToFull, " 0.00 Hour");
    EXPECT_EQ(z.daysToFull, " 0.00 Day");
}

TEST(Estimate, SscOffCountsTheCameraTypeAlone) {
    // The two inputs differ only in fields that SSC off ignores. Both come to 4500 * 495 = 2227500
    // KB, shown as 2227.50.
    EstimateInput a = Rows(1, RowChoice{true, 2, 4, 8, 0}, 1);
    a.sscOn = false;
    EstimateInput b = Rows(1, RowChoice{true, 2, 0, 0, 0}, 1);
    b.sscOn = false;
    EXPECT_EQ(ComputeEstimate(a).rows[0].perHour, ComputeEstimate(b).rows[0].perHour);
    EXPECT_EQ(ComputeEstimate(a).rows[0].perHour, "2227.50"); // D1: 4500 kbit/s
}

TEST(Estimate, UnsupportedRowShowsNotSupport) {
    // Camera type 9 is outside the table, so its bitrate is 0. The audio choice is on, yet it adds
    // nothing to such a row, and the total stays at zero.
    const EstimateResult r = ComputeEstimate(Rows(2, RowChoice{true, 9, 0, 0, 1}, 2));
    EXPECT_EQ(r.rows[0].perHour, "Not support");
    EXPECT_EQ(r.rows[0].perDay, " 0.00");
    EXPECT_EQ(r.totalPerHour, " 0.00");
    EXPECT_EQ(r.hoursToFull, " 0.00 Hour");
}

TEST(Estimate, ListTextsGiveTheirCapacity) {
    for (const auto& size : kDiskSizes) {
        EXPECT_EQ(CapacityOfListEntry(size.text), size.capacityKB);
    }
    // The match is exact, case included. An unknown text gives no value, which is distinct from a
    // capacity of zero.
    EXPECT_EQ(CapacityOfListEntry("2 tb"), std::nullopt);
    EXPECT_EQ(CapacityOfListEntry(""), std::nullopt);
    EstimateInput in = Rows(8, RowChoice{true, 0, 0, 0, 1}, 8);
    // A size that is not in the list is still shown as given, but counts as no capacity.
    in.listText = "3 TB";
    EXPECT_EQ(ComputeEstimate(in).hoursToFull, " 0.00 Hour");
    EXPECT_EQ(ComputeEstimate(in).hddSize, "3 TB");
}

// Typed disk sizes with eight default rows (22033.44 MB per hour).
struct TypedCase {
    // Also used as the suffix of the generated test's name, so it must be unique among the cases
    // and hold only letters and digits.
    const char* name;
    std::string typed;
    std::string hddSize;
    const char* hours;
    const char* days;
    bool report;
};

// A case prints as its name: the test's name stays short and the same from run to run.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedSize : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedSize, ReadsTheTextAsAnInteger) {
    const TypedCase& c = GetParam();
    EstimateInput in = Rows(8, RowChoice{true, 0, 0, 0, 1}, 8);
    in.sizeFromList = false;
    in.typedText = c.typed;
    const EstimateResult r = ComputeEstimate(in);
    // The typed text is echoed unchanged with " GB" after it, even when it reads as zero or
    // already ends in a unit.
    EXPECT_EQ(r.hddSize, c.hddSize);
    EXPECT_EQ(r.hoursToFull, c.hours);
    EXPECT_EQ(r.daysToFull, c.days);
    // The request depends on the integer read and not on the text, so blanks before the code or
    // letters after it make no difference, while one more digit makes another number.
    EXPECT_EQ(r.reportRequested, c.report);
    EXPECT_EQ(r.totalPerHour, "22033.44");
}

// A 1 and 599 zeros: too long for any built-in integer type, so it must clamp to the same figures
// as Int32Max.
const std::string k600Digits = "1" + std::string(599, '0');

// The rules behind these cases: skip leading blanks and tabs, accept one sign, then read ASCII
// digits up to the first other character; no digits means 0. So "1.9" counts as 1 GB, 1000 /
// 22033.44 = 0.05 hours, and a negative size gives zero times. Digits of other scripts and the
// no-break space are not recognised. The control-character literals are split because a hex escape
// would otherwise swallow the 8 that follows.
INSTANTIATE_TEST_SUITE_P(
    BadInput, TypedSize,
    ::testing::Values(
        TypedCase{"Plain", "750", "750 GB", "34.04 Hour", " 1.42 Day", false},
        TypedCase{"Empty", "", " GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"BlanksOnly", "   ", "    GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"BlanksThenDigits", "  8", "  8 GB", " 0.36 Hour", " 0.02 Day", false},
        TypedCase{"TabsThenDigits", "\t\t8", "\t\t8 GB", " 0.36 Hour", " 0.02 Day", false},
        TypedCase{"Plus", "+8", "+8 GB", " 0.36 Hour", " 0.02 Day", false},
        TypedCase{"MinusZero", "-0", "-0 GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"TrailingLetters", "12abc", "12abc GB", " 0.54 Hour", " 0.02 Day", false},
        TypedCase{"LettersFirst", "abc12", "abc12 GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"SignOnly", "-", "- GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"DoubleSign", "--8", "--8 GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"BlankAfterSign", "- 8", "- 8 GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"Decimal", "1.9", "1.9 GB", " 0.05 Hour", " 0.00 Day", false},
        TypedCase{"Int32Max", "2147483647", "2147483647 GB", "97464746.63 Hour", "4061031.11 Day",
                  false},
        TypedCase{"BeyondInt32", "99999999999", "99999999999 GB", "97464746.63 Hour",
                  "4061031.11 Day", false},
        TypedCase{"Negative", "-5", "-5 GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"BelowInt32", "-99999999999", "-99999999999 GB", " 0.00 Hour", " 0.00 Day",
                  false},
        TypedCase{"SixHundredDigits", k600Digits, k600Digits + " GB", "97464746.63 Hour",
                  "4061031.11 Day", false},
        TypedCase{"ArabicIndicDigits", "\u0661\u0662", "\u0661\u0662 GB", " 0.00 Hour", " 0.00 Day",
                  false},
        TypedCase{"FullwidthDigits", "\uFF18", "\uFF18 GB", " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"ControlCharacters",
                  "\x01\x02"
                  "8",
                  "\x01\x02"
                  "8 GB",
                  " 0.00 Hour", " 0.00 Day", false},
        TypedCase{"NoBreakSpaceThenDigits", "\u00A08", "\u00A08 GB", " 0.00 Hour", " 0.00 Day",
                  false},
        TypedCase{"ReportCode", "-7391", "-7391 GB", " 0.00 Hour", " 0.00 Day", true},
        TypedCase{"ReportCodeWithBlanksAndUnit", "  -7391 GB", "  -7391 GB GB", " 0.00 Hour",
                  " 0.00 Day", true},
        TypedCase{"ReportCodeThenText", "-7391abc 12", "-7391abc 12 GB", " 0.00 Hour", " 0.00 Day",
                  true},
        TypedCase{"NearReportCode", "-73910", "-73910 GB", " 0.00 Hour", " 0.00 Day", false}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(ReadTypedInteger, ClampsToThe32BitRange) {
    EXPECT_EQ(ReadTypedInteger("2147483648"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minimum has no
    // direct literal.
    EXPECT_EQ(ReadTypedInteger("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ReadTypedInteger("-2147483649"), -2147483647 - 1);
    EXPECT_EQ(ReadTypedInteger(" \n\v\f\r42x"), 42);
    // The clamp has to work while digits are still being read, since the running value would
    // overflow long before the end of this text.
    EXPECT_EQ(ReadTypedInteger(std::string(5000, '9')), 2147483647);
}

TEST(Report, TextMatchesTheTableLayout) {
    const std::string small = BitrateReportText(8);
    EXPECT_EQ(std::count(small.begin(), small.end(), '\n'), 34);
    // As many carriage returns as line feeds: the report uses CR LF line ends throughout.
    EXPECT_EQ(std::count(small.begin(), small.end(), '\r'), 34);
    EXPECT_TRUE(small.starts_with(
        "[TI | HISI CAM Bitrate]\r\n9500  7825  6150  4475  2800  \r\n7125  5869  "));
    EXPECT_NE(small.find("4275  3521  2768  2014  1260  \r\n5500  5500"), std::string::npos)
        << "block 1 follows block 0 without a header";
    EXPECT_NE(small.find("3375  2963  2551  2119  1725  \r\n"), std::string::npos);
    EXPECT_TRUE(small.ends_with("4275  3521  2768  2014  1260  \r\n"));

    const std::string large = BitrateReportText(16);
    EXPECT_TRUE(large.starts_with("[TI | HISI CAM Bitrate]\r\n5500  4525  3550  2575  1800  \r\n"));
    // The header is part of the search because this row differs from the report's first one only
    // in its last column, 1600 against 1800.
    EXPECT_NE(large.find("[ONVIF CAM Bitrate]\r\n5500  4525  3550  2575  1600  \r\n5125"),
              std::string::npos);
    // Four channels share the eight-channel report; sixteen has its own.
    EXPECT_EQ(BitrateReportText(4), small);
}

} // namespace
