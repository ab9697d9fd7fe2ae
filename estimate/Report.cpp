#include "Report.h"

#include "Estimate.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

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
            const auto& values = table[block * kReportLinesPerBlock + line];
            std::string out;
            for (const double value : values) {
                const std::string digits = FormatFixed(value, 0);
                if (digits.empty()) throw std::length_error("report value cannot be formatted");
                out.append(digits);
                out.append("  ");
            }
            out.push_back('\n');
            appendLine(out);
        }
    }
    return text;
}

bool WriteBitrateReportFile(const std::filesystem::path& path, int channelCount) {
    std::string text;
    try {
        text = BitrateReportText(channelCount);
    } catch (const std::length_error&) {
        return false; // nothing half-formatted reaches the file
    }
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
}

} // namespace rpc
