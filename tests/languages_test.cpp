// The calculator in another language: the catalogues, the choice of a language, and
// that a translated dialog shows the same figures and saves the same plans.
#include "Catalogues.h"
#include "EstimateTable.h"
#include "Files.h"
#include "Language.h"
#include "Plan.h"
#include "PlanFile.h"
#include "PlannerText.h"
#include "PrintPage.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "RandomActions.h"
#include "res/Labels.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace rpc {
namespace {

// Each case goes through two steps: LanguagesFromEnvironment turns the four variables into a list
// of wanted codes, and MatchLanguage picks one of the offered languages from it. English has no
// catalogue among the offered ones, yet it is both the fallback and a real choice: in "en_GB:de"
// it has to win over the German that follows it.
TEST(Languages, TheEnvironmentAndTheCommandLineChooseAsGettextDoes) {
    struct Case {
        const char* what;
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* chosen;
    };
    // An empty string stands for a variable that is not set. Where several are set they name
    // different languages, so a wrong precedence shows up as a wrong code. In "sv:it:de" Swedish
    // is not offered, so the search goes on to "it" and never reaches the "de" of LANG.
    const Case cases[] = {
        {"nothing set", "", "", "", "", "en"},
        {"LANG alone", "", "", "", "de_DE.UTF-8", "de"},
        {"a region we have", "", "", "", "pt_BR.UTF-8", "pt_BR"},
        {"Portugal's Portuguese is not Brazil's", "", "", "", "pt_PT.UTF-8", "en"},
        {"LC_MESSAGES before LANG", "", "", "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
        {"LC_ALL before both", "", "pl_PL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "pl"},
        {"LANGUAGE's list first", "sv:it:de", "", "", "de_DE.UTF-8", "it"},
        {"LANGUAGE is ignored under C", "de", "C", "", "", "en"},
        {"English asked for before German", "en_GB:de", "", "", "de_DE.UTF-8", "en"},
        {"an unknown locale", "", "", "", "xx_YY.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> wanted =
            dk::LanguagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(dk::MatchLanguage(wanted, OfferedLanguages()), c.chosen) << c.what;
    }
    // --lang and the page's ?lang take a code or a browser's tag.
    for (const auto& [asked, chosen] :
         std::vector<std::pair<std::string, std::string>>{{"de", "de"},
                                                          {"DE", "de"},
                                                          {"pt-BR", "pt_BR"},
                                                          {"es-MX", "es"},
                                                          {"klingon", "en"},
                                                          {"", "en"}}) {
        // Case and the hyphen make no difference here: "DE" gives "de" and "pt-BR" gives "pt_BR".
        // A region that is not offered falls back to the bare language only where that one is
        // offered, so "es-MX" becomes "es", while pt_PT above ends in English because only pt_BR
        // exists.
        EXPECT_EQ(dk::MatchLanguage(std::vector<std::string>{asked}, OfferedLanguages()), chosen)
            << asked;
    }
}

// "--lang CODE" and "--lang=CODE" on a command line; a "--lang" without its code, or
// any other argument, is no language.
TEST(Languages, TheCommandLineOptionGivesItsCode) {
    const std::vector<std::string> args = {"rpc",          "--lang",       "de",
                                           "--lang=pt_BR", "plan.rpcplan", "--lang"};
    // The index is passed in and out. With "--lang" at 1 the code is taken from 2 and the index is
    // left there, so a caller's loop steps past the code instead of reading "de" as a file name.
    // The "--lang=pt_BR" form is a single argument and leaves the index at 3.
    int i = 1;
    EXPECT_EQ(CRPCApp::LanguageOption(args, i), "de");
    EXPECT_EQ(i, 2);
    i = 3;
    EXPECT_EQ(CRPCApp::LanguageOption(args, i), "pt_BR");
    EXPECT_EQ(i, 3);
    // Index 4 is a plain file name. Index 5 is a "--lang" in the last place, where there is no
    // following argument to read, so it must give no value rather than reach past the end of the
    // vector.
    for (int other : {4, 5}) {
        EXPECT_EQ(CRPCApp::LanguageOption(args, other), std::nullopt)
            << args[static_cast<std::size_t>(other)];
    }
}

TEST(Languages, EveryCatalogueLoadsAndTranslatesTheWordsAndTheDecimalSeparator) {
    // The count is fixed on purpose: adding a language fails here until this number is changed,
    // which is also the moment to extend the list of codes that InALanguage runs with at the end.
    ASSERT_EQ(OfferedLanguages().size(), 6U);
    for (const dk::LanguageEntry& entry : OfferedLanguages()) {
        const dk::Language language = dk::LoadLanguage(entry.code, OfferedLanguages());
        EXPECT_EQ(language.code, entry.code);
        const dk::Catalogue& c = language.catalogue;
        // Tr gives back the text it was asked for when it finds no translation, so a result that
        // differs from the English proves that the entry was found. "Highest" is looked up under
        // the context "list entry", which is part of its key.
        EXPECT_NE(dk::Tr(c, {}, "CALCULATE"), "CALCULATE") << entry.code;
        EXPECT_NE(dk::Tr(c, "list entry", "Highest"), "Highest") << entry.code;
        EXPECT_EQ(dk::Tr(c, "decimal separator", "."), ",") << entry.code;
        // A text the catalogue does not hold is shown as written.
        EXPECT_EQ(dk::Tr(c, {}, "TI | HISI"), "TI | HISI");
        // In a gettext catalogue the empty text is the key of the header entry. Asking for "" must
        // still give "", or the header would appear wherever a label is empty.
        EXPECT_EQ(dk::Tr(c, {}, ""), "");
    }
    // Forty bytes of the letter A do not begin with the magic number of a MO file, so the reader
    // has to refuse them rather than take offsets and counts from them.
    EXPECT_FALSE(dk::Catalogue::FromMo(std::vector<unsigned char>(40, 0x41), nullptr));
    EXPECT_EQ(dk::LoadLanguage("xx", OfferedLanguages()).code, "en");
}

// Figures as the windows show them: a number, signed or padded, takes the language's
// separator; a figure with its unit keeps the unit's own point; any other text stays.
TEST(Languages, FiguresTakeTheLanguagesDecimalSeparator) {
    CRPCApp app;
    // The chosen language is shared state: ShownFigure and IsFigure take no language and follow
    // the last UseLanguage. The guard puts English back however the test ends. It is declared
    // after app and so destroyed before it, which keeps its reference valid.
    struct BackToEnglish {
        CRPCApp& app;
        ~BackToEnglish() { app.UseLanguage(std::vector<std::string>{"en"}); }
    } backToEnglish{app};
    app.UseLanguage(std::vector<std::string>{"de"});
    // The point changes only when the whole text is one number with digits on both sides of a
    // single point, after an optional sign or blanks. "V1.1" and "1.2.3" are therefore left alone,
    // and so is ".5", which has no digit before its point.
    const std::pair<std::string_view, std::string_view> figures[] = {{"2754.18", "2754,18"},
                                                                     {" 0.00", " 0,00"},
                                                                     {"-74.0", "-74,0"},
                                                                     {"+1.5", "+1,5"},
                                                                     {"4", "4"},
                                                                     {"500 GB", "500 GB"},
                                                                     {"V1.1", "V1.1"},
                                                                     {"1.2.3", "1.2.3"},
                                                                     {"", ""},
                                                                     {".5", ".5"}};
    for (const auto& [written, shown] : figures)
        EXPECT_EQ(dk::ShownFigure(written), shown) << written;
    EXPECT_EQ(dk::ShownFigureWithUnit("95.07 Std."), "95,07 Std.");
    // What counts as a figure depends on the language too: "2754,18" is one in German and none
    // after the switch to English below. A shown text must therefore be judged under the language
    // it was written in.
    EXPECT_TRUE(dk::IsFigure("2754,18"));
    app.UseLanguage(std::vector<std::string>{"en"});
    EXPECT_EQ(dk::ShownFigure("2754.18"), "2754.18");
    EXPECT_FALSE(dk::IsFigure("2754,18"));
}

TEST(Languages, PolishCountsTakeThreeForms) {
    // The form is 0 for exactly 1, and 1 for numbers ending in 2 to 4 unless the last two digits
    // are 12 to 14; everything else is 2. So 22 takes form 1, but 112 ends in 12 and takes form 2,
    // as 0 does.
    const dk::PluralRule polish = PluralRuleOf("pl");
    const std::pair<std::uint64_t, std::size_t> cases[] = {
        {1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {112, 2}, {0, 2}};
    for (const auto& [n, form] : cases)
        EXPECT_EQ(polish(n), form) << n;
    // Zero is where the two-form languages part: French counts it with the singular, German with
    // the plural. One shared rule for "n is not 1" would be wrong for French.
    EXPECT_EQ(PluralRuleOf("fr")(0), 0U);
    EXPECT_EQ(PluralRuleOf("de")(0), 1U);
}

// The plan reader's refusals and the file errors are sentences of the language chosen,
// the field named in its words and the number, the entry, the row and the file's path
// as they are; in English they read as they always have.
TEST(Languages, RefusalsAndFileErrorsAreSentencesOfTheLanguage) {
    CRPCApp app;
    // Whatever fails here, what runs after it reads English.
    struct BackToEnglish {
        CRPCApp& app;
        ~BackToEnglish() { app.UseLanguage(std::vector<std::string>{"en"}); }
    } backToEnglish{app};
    app.UseLanguage(std::vector<std::string>{"en"});
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const Plan plan = dlg.CapturePlan();
    const std::string good = WritePlan(plan);
    // Breaks the good plan in one place and returns the reader's refusal. Only the first match is
    // replaced, and the text searched for must be exactly as WritePlan lays it out, blanks
    // included. A missing match is reported with EXPECT because ASSERT returns without a value and
    // cannot be used in a lambda that returns a string.
    const auto refusal = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return ReadPlan(text).error;
    };
    // Rows count from 0 and channels from 1, so rows[2] is the "CH# 3" of the message. This plan
    // is handed to ApplyPlan as a value, so the refusal comes from the dialog and not from the
    // reader of the text.
    Plan notOffered = plan;
    notOffered.rows[2].fps = "24";

    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder. The
    // folder is removed first in case an earlier process with the same id left files in it.
    const fs::path dir =
        fs::temp_directory_path() / ("rpc-languages-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string missing = (dir / "missing.rpcplan").string();
    // The folder "none" is never created, so the write fails on the missing folder and not on the
    // file's name.
    const std::string unwritable = (dir / "none" / "hall.rpcplan").string();
    const std::string large = (dir / "large.rpcplan").string();
    // One byte over the limit is the smallest size that must be refused. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before anything reads
    // the file.
    std::ofstream(large, std::ios::binary) << std::string(dk::kMaxDocumentBytes + 1, ' ');
    const auto readError = [](const std::string& path) {
        std::string error;
        EXPECT_FALSE(dk::ReadDocument(path, kPlanFileKind, error)) << path;
        return error;
    };

    struct Case {
        const char* what;
        // A function and not a finished string: the sentence is built in the language chosen at
        // the time, so each case has to fail afresh after each switch.
        std::function<std::string()> message;
        std::string english;
        std::string german;
        std::vector<std::string> kept; // as they are in every language
    };
    const Case cases[] = {
        {"a number out of its range",
         [&] { return refusal(R"("bays": 1)", R"("bays": 17)"); },
         "the number of disk bays 17 is not between 1 and 16",
         "die Anzahl der Festplatten-Slots 17 liegt nicht zwischen 1 und 16",
         {"17", "16"}},
        {"a text longer than a count of characters",
         [&] { return refusal(R"("site": "")", R"("site": ")" + std::string(201, 'x') + "\""); },
         "the site name is longer than 200 characters",
         "der Standortname ist länger als 200 Zeichen",
         {"200"}},
        {"a field given twice",
         [&] { return refusal(R"("target_days": 30)", R"("target_days": 30, "target_days": 9)"); },
         "the retention target is given twice",
         "die Ziel-Speicherdauer ist doppelt angegeben",
         {}},
        {"a key that is no field, in a channel's row",
         [&] {
             // The line break and four blanks follow the layout WritePlan uses. The first match is
             // the opening of the first row, so the unknown key lands in channel 1.
             const std::string row = "\"rows\": [\n    {";
             return refusal(row, row + R"("volume": 3, )");
         },
         "CH# 1: volume is not a field of a plan",
         "CH# 1: volume ist kein Feld eines Plans",
         {"CH# 1", "volume"}},
        {"an entry a row's list does not offer",
         [&] { return dlg.ApplyPlan(notOffered); },
         "CH# 3: the frame rate 24 is not offered",
         "CH# 3: die Bildrate 24 wird nicht angeboten",
         {"CH# 3", "24"}},
        {"a file that is not there",
         [&] { return readError(missing); },
         missing + ": cannot be opened (no such file)",
         missing + ": kann nicht geöffnet werden (Datei nicht gefunden)",
         {missing}},
        {"a file larger than a plan",
         [&] { return readError(large); },
         large + ": not a plan file (larger than 1 MiB)",
         large + ": keine Plan-Datei (größer als 1 MiB)",
         {large}},
        {"a save into a folder that is not there",
         [&] { return dk::WriteDocument(unwritable, good); },
         unwritable + ": cannot be written (no such file)",
         unwritable + ": kann nicht geschrieben werden (Datei nicht gefunden)",
         {unwritable}},
    };
    for (const Case& c : cases) {
        app.UseLanguage(std::vector<std::string>{"en"});
        EXPECT_EQ(c.message(), c.english) << c.what;
        app.UseLanguage(std::vector<std::string>{"de"});
        EXPECT_EQ(c.message(), c.german) << c.what;
        // Every language says it in its own words, every placeholder filled.
        for (const dk::LanguageEntry& entry : OfferedLanguages()) {
            // This loop leaves the last offered language chosen, which is why each case begins by
            // choosing English again.
            app.UseLanguage(std::vector<std::string>{std::string(entry.code)});
            const std::string message = c.message();
            EXPECT_NE(message, c.english) << c.what << " in " << entry.code;
            // A brace left in the sentence means that a placeholder such as {1} was not filled,
            // for instance because a translation numbers its placeholders wrongly.
            EXPECT_EQ(message.find('{'), std::string::npos) << message;
            for (const std::string& kept : c.kept)
                EXPECT_NE(message.find(kept), std::string::npos) << message << " lacks " << kept;
        }
    }
    fs::remove_all(dir);
}

// Two calculators, one in English and one in a language, driven by the same random
// actions: every figure reads the same and the plans are the same bytes.
class InALanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(InALanguage, ShowsTheSameFiguresInItsNumbersAndSavesTheSamePlans) {
    CRPCApp app;
    std::vector<std::unique_ptr<CRPCDlg>> dialogs;
    // Each dialog is created while its own language is chosen, and English comes first, so
    // dialogs[0] is the reference in all that follows.
    for (const std::string& code : {std::string("en"), GetParam()}) {
        app.UseLanguage(std::vector<std::string>{code});
        dialogs.push_back(std::make_unique<CRPCDlg>());
        ASSERT_TRUE(dialogs.back()->Create());
    }
    dk::Window& en = dialogs[0]->GetWindow();
    dk::Window& other = dialogs[1]->GetWindow();
    // These two make sure that the dialogs really differ in language, a button and a list entry
    // alike. Without them the comparisons below could pass on two English windows.
    EXPECT_NE(other.Text(IDC_CALCULATE), en.Text(IDC_CALCULATE));
    EXPECT_NE(other.GetLBText(IDC_ALL_QUALITY, 0), en.GetLBText(IDC_ALL_QUALITY, 0));
    const int figures[] = {IDC_TOTAL_HOUR, IDC_TOTAL_DAY, IDC_HDD_USED, IDC_LEGEND_CIF};
    // The dialogs are not reset between seeds: each round of 40 actions starts from the state the
    // last one left, so a difference between the two would carry on into later rounds.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        for (const auto& [code, w] :
             {std::pair{std::string("en"), &en}, std::pair{GetParam(), &other}}) {
            app.UseLanguage(std::vector<std::string>{code});
            // Each window gets its own generator with the same seed, so both see the same sequence
            // of actions. One generator shared by the two would give the second window different
            // ones.
            std::mt19937 random(seed);
            testing::RandomActions(*w, random, 40, -1);
            w->UserClick(IDC_CALCULATE);
        }
        // The same figures, with the language's decimal separator.
        app.UseLanguage(std::vector<std::string>{GetParam()});
        const char separator = dk::DecimalSeparator();
        const auto shown = [separator](std::string text) {
            // Only a point between two digits is changed, so " 0.00" becomes " 0,00" and a point
            // in a word stays. The bounds leave out the first and last characters, which have no
            // neighbour on one side, and an empty text never enters the loop.
            for (std::size_t i = 1; i + 1 < text.size(); ++i) {
                const bool between = std::isdigit(static_cast<unsigned char>(text[i - 1])) != 0 &&
                                     std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0;
                if (text[i] == '.' && between) text[i] = separator;
            }
            return text;
        };
        for (const int id : figures)
            EXPECT_EQ(other.Text(id), shown(en.Text(id))) << id;
        for (int row = 0; row < kChannelRows; ++row) {
            EXPECT_EQ(other.Text(IDC_DATA_DAY_BASE + row), shown(en.Text(IDC_DATA_DAY_BASE + row)));
            const std::string& hour = en.Text(IDC_DATA_HOUR_BASE + row);
            // "Not support" is a phrase and not a figure, and it may read differently in the other
            // language, so such a row is not compared.
            if (hour != "Not support") {
                EXPECT_EQ(other.Text(IDC_DATA_HOUR_BASE + row), shown(hour));
            }
        }
        // "123.45 Hour": the figure before the word is the same.
        for (const int id : {IDC_HDD_HOURS, IDC_HDD_DAYS}) {
            // The blank is included in the cut: "123.45 Hour" is compared as "123,45 " and so a
            // figure with further digits cannot pass for the same one. The word after it differs
            // by language.
            const std::string text = shown(en.Text(id));
            EXPECT_EQ(other.Text(id).substr(0, text.find(' ') + 1),
                      text.substr(0, text.find(' ') + 1));
        }
        // The plan and the copy are both taken while the other language is still chosen. The bytes
        // must nevertheless equal those of the English dialog, so no translated entry or decimal
        // comma may get into a saved plan.
        const std::string saved = WritePlan(dialogs[1]->CapturePlan());
        // The copy: the same cells, figures with a decimal comma.
        const std::string copied = EstimateAsTable(*dialogs[1]);
        app.UseLanguage(std::vector<std::string>{"en"});
        EXPECT_EQ(saved, WritePlan(dialogs[0]->CapturePlan())) << "seed " << seed;
        // The copy leaves out the blanks a figure may stand between.
        const std::string& total = en.Text(IDC_TOTAL_DAY);
        std::string withComma = total.substr(total.find_first_not_of(' '));
        std::replace(withComma.begin(), withComma.end(), '.', ',');
        // The tab before and the line break after make this match a whole cell at the end of a
        // line, not a part of a longer number.
        EXPECT_NE(copied.find('\t' + withComma + '\n'), std::string::npos) << copied;
        // A plan saved in the language opens in English as it was saved.
        CRPCDlg opened;
        ASSERT_TRUE(opened.Create());
        const PlanReading reading = ReadPlan(saved);
        ASSERT_TRUE(reading.plan);
        // ApplyPlan returns the reason for a refusal, so an empty string means that the plan was
        // taken. It runs with English chosen, on a dialog created in English.
        EXPECT_EQ(opened.ApplyPlan(*reading.plan), "");
        for (const auto& c : en.Controls()) {
            // A plan holds no figures: a row not counted keeps the ones it showed.
            const bool figure =
                (c.Id() >= IDC_DATA_HOUR_BASE && c.Id() < IDC_DATA_HOUR_BASE + 16) ||
                (c.Id() >= IDC_DATA_DAY_BASE && c.Id() < IDC_DATA_DAY_BASE + 16);
            // Controls without an id of their own cannot be looked up in the other window, and
            // hidden ones are not compared.
            if (c.Id() == dk::kNoId || !c.visible || figure) continue;
            EXPECT_EQ(opened.GetWindow().Text(c.Id()), en.Text(c.Id()))
                << "seed " << seed << " id " << c.Id();
        }
    }
}

// The printed page in a language is the English page in its words: the marked words
// translated (the Total row bold, found by its place), every figure as in English, with
// the language's decimal separator.
TEST_P(InALanguage, PrintsThePageInItsWords) {
    CRPCApp app;
    // Lays out the page in one language and leaves that language chosen. The order of the two
    // calls below matters: the translated page comes second, so that the Tr and
    // ShownFigureWithUnit calls after it use the same language as that page. The fixed print time
    // keeps the two pages comparable.
    const auto printed = [&app](const std::string& code) {
        app.UseLanguage(std::vector<std::string>{code});
        CRPCDlg dlg;
        EXPECT_TRUE(dlg.Create());
        dlg.GetWindow().UserClick(IDC_CALCULATE);
        return LayoutEstimateDocument(dlg, "2026-12-16 10:45");
    };
    const dk::Document en = printed("en");
    const dk::Document other = printed(GetParam()); // the language stays chosen
    // rfind from position 0 can match only at the start, so this asks whether the title begins
    // with the translated heading.
    EXPECT_EQ(other.title.rfind(dk::Tr(kPageHeading), 0), 0U) << other.title;
    EXPECT_NE(other.title, en.title);
    ASSERT_EQ(other.pages.size(), en.pages.size());
    const std::vector<dk::PageText>& a = en.pages[0].texts;
    const std::vector<dk::PageText>& b = other.pages[0].texts;
    const auto find = [](const std::vector<dk::PageText>& texts, std::string_view text) {
        return std::find_if(texts.begin(), texts.end(),
                            [text](const dk::PageText& t) { return t.text == text; });
    };
    const std::pair<std::string, std::string> words[] = {
        {std::string(kPageHeading), std::string(dk::Tr(kPageHeading))},
        {std::string(kPlannerTitle), std::string(dk::Tr(kPlannerTitle))},
        {std::string(kPlannerTarget), std::string(dk::Tr(kPlannerTarget))},
        {"Total", std::string(dk::Tr("Total"))},
        {std::string(kPlannerColumns[1]), std::string(ColumnHeading(kPlannerColumns[1]))},
        {"Printed 2026-12-16 10:45", dk::Format(dk::Tr("Printed {1}"), {"2026-12-16 10:45"})}};
    for (const auto& [english, shown] : words) {
        // These are ASSERTs because both iterators are dereferenced further down to compare the
        // bold marks.
        ASSERT_NE(find(a, english), a.end()) << english;
        // (Some words are the same in the language: "Total" in French.)
        if (shown != english) {
            EXPECT_EQ(find(b, english), b.end()) << english;
        }
        const auto it = find(b, shown);
        ASSERT_NE(it, b.end()) << shown;
        EXPECT_EQ(it->bold, find(a, english)->bold) << shown;
    }
    const auto count = [](const std::vector<dk::PageText>& texts, const std::string& text) {
        return std::count_if(texts.begin(), texts.end(),
                             [&text](const dk::PageText& t) { return t.text == text; });
    };
    std::size_t figures = 0;
    for (const dk::PageText& t : a) {
        // A figure here is a text of digits, points and blanks only, which leaves out words, empty
        // texts and the print time with its hyphens and colon.
        if (t.text.empty() || t.text.find_first_not_of("0123456789. ") != std::string::npos)
            continue;
        ++figures;
        const std::string shown = dk::ShownFigureWithUnit(t.text);
        // Counts are compared and not mere presence: a figure that stands twice on the English
        // page must stand twice on the other, so one wrong cell is not hidden by an equal one
        // elsewhere.
        EXPECT_EQ(count(b, shown), count(a, t.text)) << shown;
    }
    // Guards the loop itself, which would pass without comparing anything if the page had no
    // figures.
    EXPECT_GT(figures, 20U);
    std::string foot;
    for (const dk::PageText& t : b)
        foot.append(t.text).append(" ");
    const std::string_view note = dk::Tr(kFooterNotes[1]);
    // The page's texts are joined with blanks, so the note's beginning is found even when it is
    // spread over several of them. The cut is at the first blank from position 10 on, which keeps
    // whole words.
    EXPECT_NE(foot.find(note.substr(0, note.find(' ', 10))), std::string::npos) << foot;
}

// The planner's notes read back as the marks they were written from, in every
// language, for every combination of marks, targets, bays, layouts and spares, and the
// count of disks a row says reads back with its spares.
TEST_P(InALanguage, ReadsThePlannersNotesBack) {
    CRPCApp app;
    app.UseLanguage(std::vector<std::string>{GetParam()});
    for (const int days : {1, 30}) {
        for (const int bays : {1, 2}) {
            for (const DiskLayout layout :
                 {DiskLayout::Single, DiskLayout::Mirror, DiskLayout::Raid5}) {
                for (const int spares : {0, 1}) {
                    for (const int dataDisks : {1, 3}) {
                        // Five bits give 32 combinations: 1 is used, 2 reaches, 4 typed, 8
                        // smallest reaching and 16 fits. With the 48 settings of the outer loops
                        // that makes 1536 plans for each language. The typed and fits bits are not
                        // read back as marks; they vary the plan so that their wording cannot be
                        // mistaken for one.
                        for (unsigned flags = 0; flags < 32; ++flags) {
                            DiskPlan plan;
                            plan.targetDays = days;
                            plan.bays = bays;
                            plan.layout = layout;
                            plan.spares = spares;
                            PlannedDisk disk;
                            disk.size = "2 TB";
                            disk.used = (flags & 1U) != 0;
                            disk.reaches = (flags & 2U) != 0;
                            disk.typed = (flags & 4U) != 0;
                            disk.dataDisks = dataDisks;
                            disk.arrayDisks = ArrayDisks(layout, dataDisks);
                            // The spares come on top of the array: 4 array disks and 1 spare make
                            // 5 needed. When ArrayDisks gives no disks for a layout, needed stays
                            // 0 whatever the spares, and the disk cannot fit.
                            disk.needed = disk.arrayDisks > 0 ? disk.arrayDisks + spares : 0;
                            disk.fits = disk.needed > 0 && (flags & 16U) != 0;
                            plan.disks.push_back(disk);
                            // An index into plan.disks: 0 is the only disk of this plan, and -1
                            // says that none reaches the target.
                            plan.smallestReaching = (flags & 8U) != 0 ? 0 : -1;
                            const std::string notes = PlannerNotes(plan, 0);
                            const PlannerMarks marks = ReadPlannerNotes(notes);
                            EXPECT_EQ(marks.used, disk.used) << notes;
                            EXPECT_EQ(marks.reaches, disk.reaches) << notes;
                            EXPECT_EQ(marks.smallest, plan.smallestReaching == 0) << notes;
                            const std::string count = PlannerCount(plan, 0);
                            // A disk with nothing needed has no count to show, so its text must
                            // read back as no value and not as 0.
                            EXPECT_EQ(ReadPlannerCount(count),
                                      disk.needed > 0 ? std::optional(disk.needed) : std::nullopt)
                                << count;
                        }
                    }
                }
            }
        }
    }
}

// The codes are written out here and not taken from OfferedLanguages, so a new language runs
// through these tests only once it is added to this list.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, InALanguage,
                         ::testing::Values("de", "fr", "es", "it", "pl", "pt_BR"));

} // namespace
} // namespace rpc
