/*
 * Builds the bitrate report in memory from one of two tables, chosen by channel count: up to 8
 * takes the small one, 9 or more the large. Each block is its header followed by its value lines,
 * all passed through appendLine, which sets the line ends.
 */
#include "Report.h"

#include "Estimate.h"

#include <stdexcept>

namespace rpc {

const ReportTable& ReportTableFor(int channelCount) {
    return channelCount > 8 ? ReportTableLarge : ReportTableSmall;
}

std::string BitrateReportText(int channelCount) {
    const ReportTable& table = ReportTableFor(channelCount);
    std::string text;
    text.reserve(1600);
    auto appendLine = [&text](std::string_view line) {
        // Text mode on the original platform: every line feed is stored as CR LF.
        for (const char ch : line) {
            if (ch == '\n') text.push_back('\r');
            text.push_back(ch);
        }
    };
    for (std::size_t block = 0; block < kReportBlocks; ++block) {
        appendLine(kReportHeaders[block]);
        for (std::size_t line = 0; line < kReportLinesPerBlock; ++line) {
            // The table is flat, so block 1 starts at index kReportLinesPerBlock.
            const auto& values = table[block * kReportLinesPerBlock + line];
            std::string out;
            for (const double value : values) {
                const std::string digits = FormatFixed(value, 0);
                if (digits.empty()) throw std::length_error("report value cannot be formatted");
                out.append(digits);
                // The last value gets the two spaces too, before the line feed.
                out.append("  ");
            }
            out.push_back('\n');
            appendLine(out);
        }
    }
    return text;
}

} // namespace rpc
