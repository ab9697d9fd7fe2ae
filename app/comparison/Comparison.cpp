/*
 * Compares two setups and turns the result into list rows and a report. Compare formats both
 * sides' figures first and takes the changes from those texts, so that every change agrees with
 * the two figures shown beside it. The row builders then lay the Comparison out as cells, and
 * ComparisonReport joins them with the headings, whose columns must match the cells in order.
 * Changes are B minus A throughout.
 */
#include "Comparison.h"

#include "EstimateReport.h"
#include "res/Template104.h"

#include "PlannerText.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace rpc {

namespace {

// A "%.2f" text in hundredths; nullopt for anything else.
std::optional<std::int64_t> Hundredths(std::string_view text) {
    // The sign is taken off first because the whole part cannot carry it: in "-0.50" that part is
    // 0.
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    // The point and exactly two digits must remain: "12.34" has 5 characters with the point at 2,
    // which leaves 3.
    if (point == std::string_view::npos || text.size() - point != 3) return std::nullopt;
    std::int64_t whole = 0;
    std::int64_t part = 0;
    const char* end = text.data() + point;
    if (std::from_chars(text.data(), end, whole).ptr != end) return std::nullopt;
    const char* partEnd = text.data() + text.size();
    if (std::from_chars(end + 1, partEnd, part).ptr != partEnd) return std::nullopt;
    // Whole hundredths keep the later subtraction exact: "12.34" becomes 12 * 100 + 34 = 1234.
    const std::int64_t value = whole * 100 + part;
    return negative ? -value : value;
}

// The sign is written from the whole value, since -5 / 100 is 0 and would lose it: -5 gives
// "-0.05". Zero counts as positive and gives "+0.00".
std::string SignedHundredths(std::int64_t value) {
    const std::int64_t size = value < 0 ? -value : value;
    std::string text(1, value < 0 ? '-' : '+');
    text.append(std::to_string(size / 100)).append(1, '.');
    // Without the padding, 1205 would read "+12.5" instead of "+12.05".
    if (size % 100 < 10) text.append(1, '0');
    return text.append(std::to_string(size % 100));
}

// Figures are rounded into text here, and all later comparing uses these texts.
ComparedTotals TotalsOf(const DiskPlan& plan) {
    ComparedTotals t;
    t.rows = plan.rows;
    t.mbPerHour = PlannerFigure(plan.mbPerHour);
    t.gbPerDay = PlannerFigure(plan.gbPerDay);
    t.mbitPerSecond = PlannerFigure(plan.mbitPerSecond);
    t.targetTB = PlannerFigure(plan.targetTB);
    for (const PlannedDisk& d : plan.disks) {
        // Stays empty when no disk is marked used; if several were, the last would stand.
        if (d.used) t.used = ComparedDisk{d.size, PlannerFigure(d.days)};
    }
    return t;
}

std::string Or(const std::optional<std::string>& text, std::string_view otherwise) {
    return text ? *text : std::string(otherwise);
}

} // namespace

// Works on the figures as shown. Values of 1.004 and 1.006 show as "1.00" and "1.01", so the
// change is "+0.01", although the unrounded difference would round to zero. A text that is no
// two-decimal figure on either side gives an empty change.
std::string FigureChange(std::string_view a, std::string_view b) {
    const std::optional<std::int64_t> from = Hundredths(a);
    const std::optional<std::int64_t> to = Hundredths(b);
    if (!from || !to) return {};
    return SignedHundredths(*to - *from);
}

std::string CountChange(int change) {
    // Only the plus needs adding, as std::to_string writes the minus itself; no change reads "+0".
    std::string text(change < 0 ? "" : "+");
    return text.append(std::to_string(change));
}

Comparison Compare(const ComparedSide& a, const ComparedSide& b) {
    Comparison c;
    // Taken from B alone, because the owner plans both sides for the same target.
    c.targetDays = b.plan.targetDays;
    c.a = TotalsOf(a.plan);
    c.b = TotalsOf(b.plan);
    c.answerA = PlannerAnswer(a.plan);
    c.answerB = PlannerAnswer(b.plan);
    c.change.rows = c.b.rows - c.a.rows;
    c.change.mbPerHour = FigureChange(c.a.mbPerHour, c.b.mbPerHour);
    c.change.gbPerDay = FigureChange(c.a.gbPerDay, c.b.gbPerDay);
    c.change.mbitPerSecond = FigureChange(c.a.mbitPerSecond, c.b.mbitPerSecond);
    c.change.targetTB = FigureChange(c.a.targetTB, c.b.targetTB);
    // Needs a used disk on both sides; otherwise the change stays empty.
    if (c.a.used && c.b.used) c.change.usedDays = FigureChange(c.a.used->days, c.b.used->days);
    for (std::size_t i = 0; i < a.gbPerDay.size(); ++i) {
        const std::optional<double>& da = a.gbPerDay[i];
        const std::optional<double>& db = b.gbPerDay[i];
        // A channel counted on neither side gets no row, so a row's position does not tell its
        // channel. The number kept in ch.channel does, as index + 1.
        if (!da && !db) continue;
        ComparedChannel ch;
        ch.channel = static_cast<int>(i) + 1;
        if (da) ch.a = PlannerFigure(*da);
        if (db) ch.b = PlannerFigure(*db);
        if (ch.a && ch.b) ch.change = FigureChange(*ch.a, *ch.b);
        // B's name is shown where B counts the channel, even if it is empty; A's only where B does
        // not count it.
        ch.name = db ? b.names[i] : a.names[i];
        c.channels.push_back(std::move(ch));
    }
    // The list's entries; both sides have the same list (the typed size follows it).
    for (std::size_t i = 0; i < b.plan.disks.size() && i < a.plan.disks.size(); ++i) {
        const PlannedDisk& da = a.plan.disks[i];
        const PlannedDisk& db = b.plan.disks[i];
        // Disks are paired by index, which holds only for the list's entries. Either side may have
        // the typed size, so both are tested, and the loop ends there because that entry follows
        // the list.
        if (da.typed || db.typed) break;
        ComparedDiskDays d{db.size, PlannerFigure(da.days), PlannerFigure(db.days), {}};
        d.change = FigureChange(d.aDays, d.bDays);
        c.disks.push_back(std::move(d));
    }
    return c;
}

std::string CompareCaption(std::string_view siteOfA) {
    if (siteOfA.empty()) return std::string(dk::Tr(kCompareTitle));
    return dk::Format(dk::Tr("Comparison: A is {1}"), {siteOfA});
}

std::string CompareSideA(std::string_view siteOfA) {
    if (siteOfA.empty()) return std::string(dk::Tr(kCompareWhat));
    return dk::Format(dk::Tr("A is the setup kept for {1}; B is the table as it stands."),
                      {siteOfA});
}

std::string CompareChannelName(int channel) {
    std::string name("CH# ");
    return name.append(std::to_string(channel));
}

// Reads back what CompareChannelName writes: "CH# 7" gives 7. Text after the number, a missing
// number or one too large for int gives nullopt.
std::optional<int> ReadCompareChannelName(std::string_view cell) {
    constexpr std::string_view kPrefix = "CH# ";
    if (!cell.starts_with(kPrefix)) return std::nullopt;
    cell.remove_prefix(kPrefix.size());
    int n = 0;
    const auto [at, error] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
    if (error != std::errc() || at != cell.data() + cell.size()) return std::nullopt;
    return n;
}

// Labels are taken from kCompareTotalsRows by index, so the rows here must keep that array's
// order.
std::vector<dk::ListRow> CompareTotalsRows(const Comparison& c) {
    const auto row = [](std::string_view label, std::string a, std::string b, std::string change) {
        dk::ListRow r;
        r.cells = {std::string(dk::Tr(label)), std::move(a), std::move(b), std::move(change)};
        return r;
    };
    const auto size = [](const ComparedTotals& t) {
        return t.used ? t.used->size : std::string(dk::Tr(kCompareNoDisk));
    };
    const auto days = [](const ComparedTotals& t) {
        return t.used ? t.used->days : std::string(dk::Tr(kCompareNoDisk));
    };
    std::vector<dk::ListRow> rows;
    rows.push_back(row(kCompareTotalsRows[0], std::to_string(c.a.rows), std::to_string(c.b.rows),
                       CountChange(c.change.rows)));
    rows.push_back(row(kCompareTotalsRows[1], c.a.mbPerHour, c.b.mbPerHour, c.change.mbPerHour));
    rows.push_back(row(kCompareTotalsRows[2], c.a.gbPerDay, c.b.gbPerDay, c.change.gbPerDay));
    rows.push_back(
        row(kCompareTotalsRows[3], c.a.mbitPerSecond, c.b.mbitPerSecond, c.change.mbitPerSecond));
    rows.push_back(row(kCompareTotalsRows[4], c.a.targetTB, c.b.targetTB, c.change.targetTB));
    rows.push_back(row(kCompareTotalsRows[5], size(c.a), size(c.b), ""));
    rows.push_back(row(kCompareTotalsRows[6], days(c.a), days(c.b), Or(c.change.usedDays, "")));
    return rows;
}

std::vector<dk::ListRow> CompareChannelRows(const Comparison& c) {
    std::vector<dk::ListRow> rows;
    rows.reserve(c.channels.size());
    for (const ComparedChannel& ch : c.channels) {
        dk::ListRow r;
        // The order of the tests matters: *ch.a and *ch.b are read only after both are known to be
        // present. Equality is that of the rounded texts, so 1.001 and 1.004 count as the same.
        const std::string_view notes = !ch.a            ? dk::Tr("only in B")
                                       : !ch.b          ? dk::Tr("only in A")
                                       : *ch.a != *ch.b ? dk::Tr("differs")
                                                        : dk::Tr("same");
        // Emphasises exactly the rows whose note is not "same"; the condition must change together
        // with the notes above.
        r.strong = !ch.a || !ch.b || *ch.a != *ch.b;
        const std::string_view notCounted = dk::Tr(kCompareNotCounted);
        r.cells = {CompareChannelName(ch.channel),
                   Or(ch.a, notCounted),
                   Or(ch.b, notCounted),
                   Or(ch.change, ""),
                   std::string(notes),
                   ch.name};
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<dk::ListRow> CompareDiskRows(const Comparison& c) {
    std::vector<dk::ListRow> rows;
    rows.reserve(c.disks.size());
    for (const ComparedDiskDays& d : c.disks) {
        dk::ListRow r;
        r.cells = {d.size, d.aDays, d.bDays, d.change};
        rows.push_back(std::move(r));
    }
    return rows;
}

dk::Report ComparisonReport(const Comparison& c, std::string_view siteOfA) {
    dk::Report report;
    report.title = dk::Tr(kCompareTitle);
    report.ownPage = true;
    report.parts.emplace_back(dk::Sentence(CompareSideA(siteOfA), IDC_CMP_WHAT));
    report.parts.emplace_back(dk::Figure(std::string(dk::Tr(kPlannerTarget)),
                                         std::to_string(c.targetDays), IDC_CMP_TARGET));
    // Each side's answer, on the page and in the copy.
    // TRANSLATORS: {1} is side A's answer, "For 30 days: 1 × 8 TB".
    report.parts.emplace_back(dk::Sentence(dk::Format(dk::Tr("A: {1}"), {c.answerA})));
    // TRANSLATORS: {1} is side B's answer, "For 30 days: 2 × 8 TB".
    report.parts.emplace_back(dk::Sentence(dk::Format(dk::Tr("B: {1}"), {c.answerB})));
    // Each list's columns in dialog units (0: the rest of the list); figures stand right.
    struct Column {
        std::string_view heading;
        int width;
        bool figure;
    };
    // Adds one table to the report, so the order of the calls below is the order of the tables.
    // The width comes from the list's control in the dialog template, which gives the column of
    // width 0 its remainder.
    const auto table = [&report](std::string_view title, int control,
                                 std::initializer_list<Column> columns,
                                 std::vector<dk::ListRow> rows) {
        dk::ReportTable t;
        t.title = dk::Tr(title);
        t.rows = std::move(rows);
        t.control = control;
        t.width = TemplateWidth(Template104(), control);
        for (const Column& column : columns) {
            t.columns.push_back(
                {.heading = std::string(ColumnHeading(column.heading)),
                 .width = column.width,
                 .kind = column.figure ? dk::ColumnKind::Figure : dk::ColumnKind::Text});
        }
        report.parts.emplace_back(std::move(t));
    };
    const auto& totals = kCompareTotalsColumns;
    const auto& channels = kCompareChannelColumns;
    const auto& disks = kCompareDiskColumns;
    table(kCompareTotals, IDC_CMP_TOTALS,
          {{totals[0], 0, false},
           {totals[1], 62, true},
           {totals[2], 62, true},
           {totals[3], 62, true}},
          CompareTotalsRows(c));
    // The first five columns take 27 + 37 + 37 + 30 + 47 = 178 units and the last one the rest.
    // Their order must be that of the cells in CompareChannelRows.
    table(kCompareChannels, IDC_CMP_CHANNELS,
          {{channels[0], 27, false},
           {channels[1], 37, true},
           {channels[2], 37, true},
           {channels[3], 30, true},
           {channels[4], 47, false},
           {channels[5], 0, false}},
          CompareChannelRows(c));
    table(kCompareDisks, IDC_CMP_DISKS,
          {{disks[0], 0, false}, {disks[1], 29, true}, {disks[2], 29, true}, {disks[3], 29, true}},
          CompareDiskRows(c));
    return report;
}

} // namespace rpc
