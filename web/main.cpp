// The calculator as a web page: the application object runs the main dialog as
// on the desktop, with the browser's event loop as the dialog's modal loop.
#include "AccessibleNames.h"
#include "PageOutline.h"
#include "Plan.h"
#include "PlanFile.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "Report.h"
#include "WebView.h"
#include "dialog_signature.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
void dk_web_page_languages(char* buffer, std::size_t size);
void dk_web_page_words(const char* json, std::size_t length);
}

namespace {

// The report file lands in the page's memory file system; the user gets it as a download.
void OfferReport(dk::web::WebDialogView& view) {
    std::FILE* file = std::fopen(rpc::kReportFileName, "rb");
    if (file == nullptr) return;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    std::fclose(file);
    std::remove(rpc::kReportFileName);
    view.Download(rpc::kReportFileName, bytes);
}

// The dialog's own state beside its controls, for drivers reading the page.
std::string MembersJson(const rpc::CRPCDlg& dlg) {
    // [[NAME, VALUE], ...] in the table's order; the names are plain identifiers.
    std::string json = "[";
    for (const auto& [name, value] : rpc::DialogLineValues(dlg)) {
        if (json.size() > 1) json += ',';
        json += "[\"" + name + "\"," + std::to_string(value) + "]";
    }
    return json + "]";
}

// A link that carries a plan opens it; any other fragment is the page's own.
std::string OpenLink(rpc::CRPCDlg& dlg, std::string_view fragment) {
    if (!rpc::CarriesPlan(fragment)) return {};
    const rpc::PlanReading reading = rpc::PlanFromFragment(fragment);
    if (!reading.plan) return reading.error;
    return dlg.ApplyPlan(*reading.plan);
}

// What the page keeps while it is open: the dialog's view, which owns the views of
// the windows the dialog opens beside it.
struct PageSession {
    std::unique_ptr<dk::web::WebDialogView> view;
};

class WebModalHost : public dk::ModalHost {
  public:
    void RunModalLoop(dk::CDialog& dialog) override {
        auto& dlg = static_cast<rpc::CRPCDlg&>(dialog);
        // Leaving main through emscripten_exit_with_live_runtime gives the stack below
        // the dialog's frame back (an exception wrapper on the way restores the stack
        // pointer), so what the page's events use later lives on the heap, for as long
        // as the page.
        auto* session = new PageSession;
        dk::web::ViewResources resources;
        resources.accessibleName = &rpc::AccessibleNameOf;
        resources.outline = rpc::PageOutline();
        resources.prerenderedSignature = rpc::kPrerenderedSignature;
        resources.dialogState = [&dlg] { return MembersJson(dlg); };
        resources.afterAction = [session] { OfferReport(*session->view); };
        resources.openLink = [&dlg](std::string_view fragment) { return OpenLink(dlg, fragment); };
        session->view = std::make_unique<dk::web::WebDialogView>(dialog, std::move(resources));
        // The page's events drive the dialog from here on; returning would end it.
        emscripten_exit_with_live_runtime();
    }
};

// The languages the page is asked for: "?lang=CODE" in its address, else the
// browser's, most wanted first.
std::vector<std::string> PageLanguages() {
    char buffer[1024] = {};
    dk_web_page_languages(buffer, sizeof buffer);
    const std::string list(buffer);
    std::vector<std::string> languages;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) languages.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // "?lang=" with no code asks for English.
    if (languages.empty()) languages.emplace_back("en");
    return languages;
}

// The page's own words (beside the dialog's): its buttons' names and its language.
void ShowPageWords() {
    std::string json = "{\"lang\": ";
    std::string code = dk::AfxGetApp()->GetLanguage().code;
    std::replace(code.begin(), code.end(), '_', '-');
    dk::web::AppendJsonString(json, code);
    // The update notice's words, and the page's description (the manifest's, translated
    // with it).
    for (const std::string_view word :
         {dk::N_("Close"), dk::N_("Dismiss"), dk::N_("Commands"), dk::N_("A new version is ready:"),
          dk::N_("reload"), dk::N_("Recording time calculator for network video recorders")}) {
        json += ", ";
        dk::web::AppendJsonString(json, word);
        json += ": ";
        dk::web::AppendJsonString(json, dk::Tr(word));
    }
    json += '}';
    dk_web_page_words(json.data(), json.size());
}

} // namespace

// The application object of this program.
rpc::CRPCApp theApp;

int main() {
    theApp.UseLanguage(PageLanguages());
    ShowPageWords();
    WebModalHost host;
    return theApp.Run(host);
}
