/*
 * Computes the figures of one CALCULATE press and turns them into text. ForEachRow is the one walk
 * over the rows: it adds up hourly and daily kilobytes and hands each row's figures to a callback.
 * SumRows, RowKbPerHour, RowGBPerDay and ComputeEstimate differ only in what their callbacks
 * store, so they agree on which rows count. ComputeEstimate then takes the capacity from the list
 * text or the typed text and divides it by the hourly sum. No state is kept between calls.
 */
#include "Estimate.h"

#include "BitrateModel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

namespace rpc {

std::string FormatFixed2(double value, std::string_view suffix) {
    // "%5.2f" without the process locale: std::to_chars rounds exactly as printf does
    // in the "C" locale, and always writes a decimal point.
    const std::string digits = FormatFixed(value, 2);
    std::string text;
    text.reserve(std::max<std::size_t>(digits.size(), 5) + suffix.size());
    // Pads on the left to five characters: 1.5 becomes " 1.50", while 12.5 already fills the width
    // as "12.50".
    if (digits.size() < 5) text.assign(5 - digits.size(), ' ');
    text.append(digits);
    text.append(suffix);
    return text;
}

std::string FormatFixed(double value, int decimals) {
    // The largest double has 309 digits before the point: this buffer holds any value.
    std::array<char, 400> buffer{};
#ifdef __EMSCRIPTEN__
    // The web build's C++ library has no floating-point to_chars; its C library (musl)
    // prints a decimal point whatever the locale, so printf is locale-free there.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
    return {buffer.data(), static_cast<std::size_t>(length)};
#else
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    // Two decimals always fit the buffer; a count of decimals too large for it yields an empty
    // text.
    if (error != std::errc{}) return {};
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
#endif
}

std::int32_t ReadTypedInteger(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char ch) {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
    };
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    // Reading stops at the first character that is not a digit, so "12.5" gives 12 and "abc" gives
    // 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap is one above the maximum so that -2147483648 survives the sign change; a
        // positive 2147483648 is brought down to 2147483647 by the final clamp. Capping at each
        // digit also keeps a long input from overflowing 64 bits.
        if (value > kMax + 1) value = kMax + 1; // saturate; only the sign decides from here
    }
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

std::optional<std::uint64_t> CapacityOfListEntry(std::string_view text) {
    for (const auto& entry : kDiskSizes) {
        if (entry.text == text) return entry.capacityKB;
    }
    return std::nullopt;
}

namespace {
// Each evaluated row's kilobytes per hour, in row order; the callback sees each row.
template <class F> RowSums ForEachRow(const EstimateInput& input, F&& each) {
    RowSums sums;
    // The channel count comes from the caller; clamping it keeps the index inside the fixed array
    // of 16 rows.
    const int rows = std::clamp(input.channelCount, 0, kEstimateRows);
    for (int i = 0; i < rows; ++i) {
        const RowChoice& row = input.rows[static_cast<std::size_t>(i)];
        // A disabled row never reaches the callback, which is why its entry stays nullopt or not
        // evaluated in the results.
        if (!row.enabled) continue;
        const double kbps =
            LookupBitrateKbps(row.cameraType, row.frameRateIndex, row.qualityIndex, input.sscOn);
        const double kbPerHour = RowKilobytesPerHour(kbps, IsAudioOn(row.audioIndex));
        const double kbPerDay = kbPerHour * 24;
        sums.kbPerHour = sums.kbPerHour + kbPerHour;
        // Days are summed on their own instead of multiplying the hourly total by 24, which could
        // differ in the last bits of the double.
        sums.kbPerDay = sums.kbPerDay + kbPerDay;
        ++sums.rows;
        // An unsupported row gets here too, with 0 for both figures, and is counted in sums.rows.
        each(i, kbPerHour, kbPerDay);
    }
    return sums;
}
} // namespace

RowSums SumRows(const EstimateInput& input) {
    return ForEachRow(input, [](int, double, double) {});
}

std::array<std::optional<double>, kEstimateRows> RowKbPerHour(const EstimateInput& input) {
    std::array<std::optional<double>, kEstimateRows> hours{};
    ForEachRow(input, [&hours](int i, double kbPerHour, double) {
        hours[static_cast<std::size_t>(i)] = kbPerHour;
    });
    return hours;
}

std::array<std::optional<double>, kEstimateRows> RowGBPerDay(const EstimateInput& input) {
    std::array<std::optional<double>, kEstimateRows> days{};
    ForEachRow(input, [&days](int i, double, double kbPerDay) {
        days[static_cast<std::size_t>(i)] = kbPerDay / 1000000;
    });
    return days;
}

std::optional<std::uint64_t> CapacityOfTypedSize(std::int32_t n) {
    // Zero is a valid size with capacity 0; only a negative one gives nullopt.
    if (n < 0) return std::nullopt;
    return static_cast<std::uint64_t>(n) * 1000000ULL;
}

double HoursToFull(std::uint64_t capacityKB, const RowSums& sums) {
    // Avoids a division by zero; callers therefore read 0 hours as nothing recorded, not as a disk
    // that is full at once.
    if (sums.kbPerHour == 0.0) return 0.0;
    // Whole disk megabytes first (an integer division), then over the hourly megabytes.
    return static_cast<double>(capacityKB / 1000) / // NOLINT(bugprone-integer-division)
           sums.MBPerHour();
}

EstimateResult ComputeEstimate(const EstimateInput& input) {
    EstimateResult result;
    const RowSums sums =
        ForEachRow(input, [&result, &input](int i, double kbPerHour, double kbPerDay) {
            RowResult& out = result.rows[static_cast<std::size_t>(i)];
            out.evaluated = true;
            // Only the hourly text is replaced for an unsupported row; its daily text is the
            // formatted 0.
            out.perHour = kbPerHour == 0.0 ? std::string(input.words.notSupported)
                                           : FormatFixed2(kbPerHour / 1000);
            out.perDay = FormatFixed2(kbPerDay / 1000000);
        });
    result.totalPerHour = FormatFixed2(sums.MBPerHour());
    result.totalPerDay = FormatFixed2(sums.GBPerDay());

    std::optional<std::uint64_t> capacityKB;
    if (input.sizeFromList) {
        result.hddSize = std::string(input.listText);
        // An unknown list text counts as capacity 0, so the times come out as 0 while hddSize
        // still shows the text.
        capacityKB = CapacityOfListEntry(input.listText).value_or(0);
    } else {
        result.hddSize = std::string(input.typedText) + " GB";
        const std::int32_t n = ReadTypedInteger(input.typedText);
        // A size below zero is no disk at all.
        capacityKB = CapacityOfTypedSize(n);
        // The trigger code is negative, so a press that asks for the report has no capacity and
        // shows 0 hours and days.
        result.reportRequested = n == ReportTriggerCode;
    }
    const double hoursToFull = capacityKB ? HoursToFull(*capacityKB, sums) : 0.0;
    result.hoursToFull = FormatFixed2(hoursToFull, input.words.hourSuffix);
    // Days are taken from the unrounded hours, not from the text above: 100 hours give 4.17 days.
    result.daysToFull = FormatFixed2(hoursToFull / 24, input.words.daySuffix);
    return result;
}

} // namespace rpc
