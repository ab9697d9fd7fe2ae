// The commands the calculator offers beyond its dialog's controls. Each view shows
// them in its platform's menu; the kit runs them from their shortcuts.
#include "CamerasDlg.h"
#include "CompareDlg.h"
#include "EstimateTable.h"
#include "PlanFile.h"
#include "PlannerDlg.h"
#include "PrintPage.h"
#include "RPCDlg.h"
#include "Text.h"

#ifndef RPC_VERSION
// The fallback where the build sets no version; the About text then reads "version unknown".
#define RPC_VERSION "unknown"
#endif

namespace rpc {

namespace {
// Shared test for the commands that read or write files. It takes the base dialog and asks its
// shell, so the same function pointer fits each of those commands.
bool HasFiles(const dk::CDialog& dialog) {
    return dialog.GetShell().HasFiles();
}
// What the page says once a link is on the clipboard.
constexpr std::string_view kLinkCopied = dk::N_("Link copied");
// xgettext:no-c-format
constexpr std::string_view kFiguresHelp =
    dk::N_("Data/Hour (MB) and Data/Day (GB): what each ticked channel records, 24 hours a day. "
           "Total: the sum over the ticked channels. Days and hours: how long the disk chosen "
           "under HDD Size holds that total before it is full.\n\n"
           "Camera type, quality, frame rate and audio decide a channel's figures; the "
           "resolution shows what the camera type records and does not change them.\n\n"
           "SSC ON: the figures follow the quality and the frame rate chosen. With SSC ON "
           "cleared, every channel counts its camera type's highest rate whatever its quality "
           "and frame rate, which raises most figures (by up to 74 %).\n\n"
           "The figures are those of the last CALCULATE; while a choice has changed since, "
           "they are greyed. The disk planner, the cameras and the comparison follow every "
           "change at once.");
// After a save: the table is what the file holds now.
std::function<void(const std::string&)> Kept(CRPCDlg& dlg) {
    // The shell passes the name of the file it wrote, and that name becomes the plan's own, so the
    // next Save plan goes there without asking for one. The dialog is held by reference and has to
    // outlive the save.
    return [&dlg](const std::string& file) { dlg.PlanFileHolds(file); };
}
} // namespace

// Runs from the constructor. The labels are translated here and stored as strings, so the language
// has to be chosen before the dialog is constructed. The handlers get the base dialog and cast it
// down, which holds because the commands are added for a CRPCDlg; a handler moved to another
// dialog's commands would break that.
void CRPCDlg::RegisterCommands() {
    // The Edit menu below names the undo and redo commands, which no Add call here registers.
    AddUndoCommands();
    Commands().Add({.id = IDM_COPY_ESTIMATE,
                    .label = std::string(dk::Tr("Copy estimate")),
                    .shortcuts = {{'C', dk::mod::kCtrl}, {dk::VK_INSERT, dk::mod::kCtrl}},
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        // With the planner or the comparison open, they follow the estimate.
                        shell.SetClipboardText(
                            ReportsAsTable(ShownReports(static_cast<const CRPCDlg&>(dialog))));
                    }});
    Commands().Add({.id = IDM_DISK_PLANNER,
                    .label = std::string(dk::Tr("Disk planner")),
                    .shortcuts = {{'D', dk::mod::kCtrl}},
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        // OpenPlanner makes the window when there is none and otherwise returns
                        // the one that is open, so pressing the shortcut again does not make a
                        // second planner.
                        shell.ShowDialog(static_cast<CRPCDlg&>(dialog).OpenPlanner());
                    }});
    Commands().Add({.id = IDM_CAMERAS,
                    .label = std::string(dk::Tr("Cameras\u2026")),
                    .shortcuts = {{'M', dk::mod::kCtrl}},
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        shell.ShowDialog(static_cast<CRPCDlg&>(dialog).OpenCameras());
                    }});
    Commands().Add({.id = IDM_KEEP_COMPARISON,
                    .label = std::string(dk::Tr("Keep for comparison")),
                    .shortcuts = {{'K', dk::mod::kCtrl}},
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        // Keeping comes before showing: it replaces A with the table as it stands,
                        // so the window shown next already compares against the new A and not
                        // against an earlier one.
                        dlg.KeepForComparison();
                        shell.ShowDialog(dlg.OpenComparison());
                    }});
    Commands().Add({.id = IDM_COMPARE_PLAN,
                    .label = std::string(dk::Tr("Compare with plan\u2026")),
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        // The rest happens in the callback, once the shell has the file's bytes.
                        // Both captures are references, so the dialog and the shell must still
                        // exist by then.
                        shell.OpenFile(kPlanFileKind, [&dlg, &shell](const std::string& bytes) {
                            // The dialog may have been closed while the file was being chosen; a
                            // plan that arrives then is dropped without a message.
                            if (!dlg.IsOpen()) return;
                            const std::string error = KeepPlanDocument(dlg, bytes);
                            // An empty string means the plan was kept. Any other text is the
                            // message for the user, and the comparison is not brought up.
                            if (!error.empty()) {
                                shell.ShowMessage(error);
                                return;
                            }
                            // No PlanFileHolds here: the file was read for comparison alone, so
                            // Save plan still goes to the file the table had before.
                            shell.ShowDialog(dlg.OpenComparison());
                        });
                    }});
    // This is also the command the constructor names for a plan dropped on the window, so a change
    // here affects both ways of opening one.
    Commands().Add({.id = IDM_OPEN_PLAN,
                    .label = std::string(dk::Tr("Open plan\u2026")),
                    .shortcuts = {{'O', dk::mod::kCtrl}},
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        shell.OpenFile(kPlanFileKind, [&dlg, &shell](const std::string& bytes) {
                            if (!dlg.IsOpen()) return;
                            const std::string error = OpenPlanDocument(dlg, bytes);
                            if (!error.empty()) {
                                shell.ShowMessage(error);
                                return;
                            }
                            // Must follow a successful OpenPlanDocument, because PlanFileHolds
                            // takes the table as it stands for the file's content. Called earlier,
                            // it would record the old table, and the newly opened plan would count
                            // as unsaved.
                            dlg.PlanFileHolds(shell.OpenedFile());
                        });
                    }});
    Commands().Add({.id = IDM_SAVE_PLAN,
                    .label = std::string(dk::Tr("Save plan")),
                    .shortcuts = {{'S', dk::mod::kCtrl}},
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        // To the plan's own file once it has one, else as Save plan as.
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        // The plan is written out before the shell is asked for anything, so both
                        // branches save the table as it was when the command ran.
                        const std::string bytes = WritePlan(dlg.CapturePlan());
                        if (dlg.PlanFile().empty()) {
                            shell.SaveFile(kPlanFileKind, PlanFileName(dlg.Site()), bytes,
                                           Kept(dlg));
                        } else {
                            shell.SaveFileAgain(kPlanFileKind, dlg.PlanFile(), bytes, Kept(dlg));
                        }
                    }});
    Commands().Add({.id = IDM_SAVE_PLAN_AS,
                    .label = std::string(dk::Tr("Save plan as\u2026")),
                    .shortcuts = {{'S', dk::mod::kCtrl | dk::mod::kShift}},
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        // The suggested name comes from the site even when the plan already has a
                        // file. Once saved, Kept makes the new file the plan's own, and later
                        // saves go there and not to the old one.
                        shell.SaveFile(kPlanFileKind, PlanFileName(dlg.Site()),
                                       WritePlan(dlg.CapturePlan()), Kept(dlg));
                    }});
    Commands().Add(
        {.id = IDM_PRINT,
         .label = std::string(dk::Tr("Print\u2026")),
         .shortcuts = {{'P', dk::mod::kCtrl}},
         .offered = [](const dk::CDialog& dialog) { return dialog.GetShell().HasPrinter(); },
         .run =
             [](dk::CDialog& dialog, dk::Shell& shell) {
                 auto& dlg = static_cast<CRPCDlg&>(dialog);
                 // The page shows the figures of the choices on screen, as a click
                 // on CALCULATE gives them.
                 dlg.GetWindow().UserClick(IDC_CALCULATE);
                 // The layout has to come after the click: the report takes its figures from the
                 // window's texts, so a page laid out earlier would carry those of the previous
                 // CALCULATE.
                 shell.PrintDocument(
                     LayoutEstimateDocument(dlg, PrintedAtNow(), shell.PrintsOnLetter()));
             }});
    Commands().Add({.id = IDM_EXPORT,
                    .label = std::string(dk::Tr("Export\u2026")),
                    .shortcuts = {{'E', dk::mod::kCtrl}},
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        // Unlike Print, this does not click CALCULATE first, so greyed figures are
                        // exported as they stand. The empty callback at the end leaves the plan's
                        // file alone: an export does not count as saving the plan.
                        const auto& dlg = static_cast<const CRPCDlg&>(dialog);
                        // What the copy gives, as a file named like the printed page.
                        shell.SaveFile(kExportFileKind,
                                       DocumentFileName(dlg, PrintedAtNow()) +
                                           std::string(kExportFileKind.extension),
                                       ReportsAsCsv(ShownReports(dlg)), {});
                    }});
    Commands().Add(
        {.id = IDM_COPY_LINK,
         .label = std::string(dk::Tr("Copy link")),
         .offered = [](const dk::CDialog& dialog) { return dialog.GetShell().HasLinks(); },
         .run =
             [](dk::CDialog& dialog, dk::Shell& shell) {
                 const auto& dlg = static_cast<const CRPCDlg&>(dialog);
                 // The link is made from the plan's choices and not from the figures, so it does
                 // not matter whether CALCULATE has run since the last change.
                 shell.CopyLink(PlanToFragment(dlg.CapturePlan()));
                 shell.ShowNotice(dk::Tr(kLinkCopied));
             }});
    Commands().Add(
        {.id = IDM_SHARE_LINK,
         .label = std::string(dk::Tr("Share link\u2026")),
         .offered = [](const dk::CDialog& dialog) { return dialog.GetShell().CanShareLinks(); },
         .run =
             [](dk::CDialog& dialog, dk::Shell& shell) {
                 const auto& dlg = static_cast<const CRPCDlg&>(dialog);
                 // The notice is handed over with the link, so showing it is up to the shell; Copy
                 // link shows it itself.
                 shell.ShareLink(PlanToFragment(dlg.CapturePlan()), dk::Tr(kLinkCopied));
             }});
    // Exit and Copy link test HasLinks in opposite senses, so a shell offers one or the other,
    // never both.
    Commands().Add(
        {.id = IDM_EXIT,
         .label = std::string(dk::Tr("Exit")),
         // A page (a program at an address) is closed by its browser.
         .offered = [](const dk::CDialog& dialog) { return !dialog.GetShell().HasLinks(); },
         .run = [](dk::CDialog& dialog, dk::Shell& /*shell*/) { dialog.UserClose(); },
         .menuBarOnly = true});
    Commands().Add({.id = IDM_HELP_FIGURES,
                    .label = std::string(dk::Tr("What the figures mean")),
                    .shortcuts = {{static_cast<std::uint32_t>(dk::VK_F1), 0}},
                    .run = [](dk::CDialog& /*dialog*/, dk::Shell& shell) {
                        // The constant is merely marked for translation where it is defined; the
                        // lookup happens here, each time the command runs.
                        shell.ShowInformation(dk::Tr(kFiguresHelp));
                    }});
    // The version is filled in after the translation, so a translated text may place {1} anywhere.
    Commands().Add({.id = IDM_ABOUT,
                    .label = std::string(dk::Tr("About\u2026")),
                    .run = [](dk::CDialog& /*dialog*/, dk::Shell& shell) {
                        // TRANSLATORS: {1} is the program's version, such as "1.1.0".
                        shell.ShowInformation(dk::Format(
                            dk::Tr("Recording calculator, version {1}.\nIt estimates what "
                                   "a recorder's cameras write to its disks and how long "
                                   "the disks last."),
                            {RPC_VERSION}));
                    }});
    // The bar refers to commands by id, so a new command needs an entry here besides its Add call
    // to appear in it. The order in the braces is the order on screen, and an ampersand marks the
    // letter that opens the menu from the keyboard.
    Commands().SetMenuBar({
        {std::string(dk::Tr("&File")),
         {IDM_OPEN_PLAN, IDM_SAVE_PLAN, IDM_SAVE_PLAN_AS, dk::kMenuSeparator, IDM_COMPARE_PLAN,
          dk::kMenuSeparator, IDM_EXPORT, IDM_PRINT, IDM_COPY_LINK, IDM_SHARE_LINK,
          dk::kMenuSeparator, IDM_EXIT}},
        {std::string(dk::Tr("&Edit")),
         {dk::kUndoCommand, dk::kRedoCommand, dk::kMenuSeparator, IDM_COPY_ESTIMATE}},
        {std::string(dk::Tr("&Windows")), {IDM_DISK_PLANNER, IDM_CAMERAS, IDM_KEEP_COMPARISON}},
        {std::string(dk::Tr("&Help")), {IDM_HELP_FIGURES, dk::kMenuSeparator, IDM_ABOUT}},
    });
}

namespace {
// Whether a name's part before its first dot (blanks after it aside) is one Windows
// keeps for a device: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM and LPT with a digit
// 0-9 or a superscript 1, 2 or 3. Windows before 11 opens the device for any such name,
// whatever follows the dot.
std::size_t ReservedStemLength(std::string_view name) {
    // Without a dot, find gives npos and substr takes the whole name.
    std::string_view stem = name.substr(0, name.find('.'));
    // Measured before the blanks are dropped, so that the caller's mark lands after them: "CON .x"
    // gives 4, not 3, and becomes "CON _.x".
    const std::size_t length = stem.size();
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    std::string upper;
    // Only ASCII letters are raised, whatever the locale. The bytes of other UTF-8 characters pass
    // unchanged, which the superscript comparison below relies on.
    for (const char ch : stem)
        upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    // The whole stem has to match: "nul" is a device, "NULL" is not.
    for (const std::string_view device : kDevices)
        if (upper == device) return length;
    // Past this line the stem has at least three bytes, so substr(3) cannot throw.
    if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return 0;
    const std::string_view number = std::string_view(upper).substr(3);
    // Exactly one digit counts: "COM1" is reserved, while "COM" leaves an empty number and "COM10"
    // two digits, and both give 0.
    const bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
    // A superscript digit takes two bytes in UTF-8, so it is compared as a string and not as a
    // single char.
    const bool superscript = number == "\u00B9" || number == "\u00B2" || number == "\u00B3";
    return digit || superscript ? length : 0;
}
} // namespace

// The extension is added after the stem is cleaned, so neither the length limit nor the trimming
// can cut it off. A site named "CON" gives "CON_" and the extension; an empty site gives "plan"
// and the extension.
std::string PlanFileName(std::string_view site) {
    return FileNameStem(site, "plan") + std::string(kPlanExtension);
}

// Works in a fixed order: replace and cut, trim both ends, fall back, then mark a device name. For
// example " a/b:c. " becomes " a_b_c. " and then "a_b_c". The fallback text is not cleaned or cut,
// so callers must pass one that already makes a file name.
std::string FileNameStem(std::string_view text, std::string_view otherwise) {
    // The text where it makes a file name, else a plain one; at most
    // kMaxFileNameCharacters whole characters.
    std::string name;
    // Counts characters, not bytes, so the cut never splits a UTF-8 sequence.
    std::size_t characters = 0;
    dk::Utf8Reader reader(text);
    while (!reader.AtEnd() && characters < kMaxFileNameCharacters) {
        const char32_t c = reader.Next();
        // These are the characters Windows refuses in file names, along with control characters
        // and the direction marks that can make a name read differently from what it is.
        const bool unsafe = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                            c == '<' || c == '>' || c == '|' || dk::IsControl(c) ||
                            dk::IsBidiControl(c);
        if (unsafe) {
            name += '_';
        } else {
            name += reader.Last();
        }
        ++characters;
    }
    // Windows drops blanks and dots at the end of a name. Trimming comes after the cut, since the
    // cut itself can leave a blank last.
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    // A leading dot would hide the file on Unix-like systems.
    while (!name.empty() && (name.front() == ' ' || name.front() == '.'))
        name.erase(0, 1);
    // Tested after the trimming, because a text such as "..." is empty only by now.
    if (name.empty()) name = otherwise;
    // "CON.x" becomes "CON_.x": a mark after the device's name makes it a file's.
    if (const std::size_t stem = ReservedStemLength(name); stem > 0) {
        // The stem's length counts bytes up to the first dot, or the whole name without one:
        // "com1" becomes "com1_".
        name = name.substr(0, stem) + "_" + name.substr(stem);
    }
    return name;
}

} // namespace rpc
